/*
 * Feeds an animator controller numbers that are too large or not whole and checks that each bad
 * one falls back to its default with exactly one warning. Each row is spliced into a small JSON
 * text, parsed, and handed to AnimatorController::FromJson; the result and the log are then
 * compared with the row. The log is shared by the rows, so it is cleared before each load.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

class AnimatorControllerNumbers : public eng::testing::RuntimeFixture {};

struct Case {
    // Raw JSON members, pasted in after the state's name, so the text must bring its own quotes
    // and commas.
    const char* stateExtra;   // added to the one state's entry
    // Kept as text so that 1e300 reaches the parser as written. It fits a double but neither a
    // float nor an int, so parsing succeeds and the range check falls to the controller.
    const char* paramDefault; // the Int parameter's default
    float speed;
    int defaultInt;
    const char* warning;      // nullptr: none
};

// Numbers that do not fit their field keep its default with a warning naming it; the
// controller still loads.
TEST_F(AnimatorControllerNumbers, OutOfRangeNumbersKeepTheirDefaults) {
    // The fallback values are 1 for speed and 0 for the parameter; 2.5 also gives 0 and is not
    // rounded. The event row needs its length, since a state without one drops its events with a
    // different warning.
    const Case cases[] = {
        {R"("speed": 2)", "3", 2.0f, 3, nullptr},
        {R"("speed": 1e300)", "3", 1.0f, 3,
         "Animator controller 'c': 'speed' is not a number within float range; it keeps its default"},
        {R"("speed": 2)", "1e300", 2.0f, 0,
         "Animator controller 'c': parameter 'N' has a default that is not a whole number within range; it keeps its "
         "default"},
        {R"("speed": 2)", "-1e300", 2.0f, 0,
         "Animator controller 'c': parameter 'N' has a default that is not a whole number within range; it keeps its "
         "default"},
        {R"("speed": 2)", "2.5", 2.0f, 0,
         "Animator controller 'c': parameter 'N' has a default that is not a whole number within range; it keeps its "
         "default"},
        {R"("speed": 2, "length": 1, "events": [{"time": 0, "function": "F", "int": 1e300}])", "3", 2.0f, 3,
         "Animator controller 'c': 'int' is not a whole number within range; it keeps its default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stateExtra + std::string(" / ") + c.paramDefault);
        log.Clear();
        const std::string text = std::string(R"({"parameters": [{"name": "N", "type": "Int", "default": )") +
                                 c.paramDefault + R"(}], "layers": [{"states": [{"name": "Idle", )" + c.stateExtra +
                                 "}]}]}";
        auto controller = AnimatorController::FromJson("c", nlohmann::json::parse(text));
        ASSERT_TRUE(controller);
        // These are ASSERTs because the lines after them index the vectors, and a failure has to
        // end the test first.
        ASSERT_EQ(controller->parameters.size(), 1u);
        EXPECT_EQ(controller->parameters[0].defaultInt, c.defaultInt);
        ASSERT_EQ(controller->layers.size(), 1u);
        ASSERT_EQ(controller->layers[0].states.size(), 1u);
        EXPECT_EQ(controller->layers[0].states[0].speed, c.speed);
        if (c.warning) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
            // Exactly one, so a bad number may not set off a second warning elsewhere.
            EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        } else {
            EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        }
    }
}

}  // namespace
