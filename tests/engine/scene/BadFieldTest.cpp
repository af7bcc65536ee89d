/*
 * Feeds malformed component data to the scene reader and checks that the damage stays small. Each
 * case builds a small document around one bad piece, reads it and takes the roots. The bad field
 * must keep its default or stay empty, its neighbours and the next object must still be read, and
 * exactly one warning must name the place.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/scene/ObjectTreeReader.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;
using nlohmann::json;

namespace {

class BadField : public eng::testing::RuntimeFixture {};

struct Case {
    const char* field;     // one bad field beside a good one
    const char* warning;   // names the file, the object and the field
};

// One malformed field of a scene is reported and keeps its default; the rest of the
// component, the object and the scene are still read.
TEST_F(BadField, AMalformedFieldKeepsItsDefaultAndTheSceneLoads) {
    // The numbers are refused for different reasons: 4294967296 is 2^32 and too big for a 32-bit
    // integer, 12.5 has a fraction, and 1e39 lies beyond the largest float, about 3.4e38.
    const Case cases[] = {
        {R"("fontSize": 1e300)", "Bad value for field 'fontSize' in Case (O/Text)"},
        {R"("fontSize": -1e300)", "Bad value for field 'fontSize' in Case (O/Text)"},
        {R"("fontSize": 12.5)", "Bad value for field 'fontSize' in Case (O/Text)"},
        {R"("fontSize": 4294967296)", "Bad value for field 'fontSize' in Case (O/Text)"},
        {R"("fontSize": "big")", "Bad value for field 'fontSize' in Case (O/Text)"},
        {R"("alignment": 1e300)", "Bad value for field 'alignment' in Case (O/Text)"},
        {R"("lineSpacing": 1e39)", "Bad value for field 'lineSpacing' in Case (O/Text)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // The log is shared by all cases, so it is emptied to let the count below mean this case
        // only.
        log.Clear();
        const json doc = json::parse(std::string(R"({"objects": [{"id": 1, "name": "O", "components": [{"type": "Text", "text": "kept", )") +
                                     c.field + R"(}]}, {"id": 2, "name": "After"}]})");
        ObjectTreeReader reader("Case");
        ASSERT_TRUE(reader.Read(doc));
        auto roots = reader.TakeRoots();
        ASSERT_EQ(roots.size(), 2u);
        const Text* text = roots[0]->GetComponent<Text>();
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(), "kept");
        // A new Text supplies the defaults, so the test need not change when they do.
        const Text fresh;
        EXPECT_EQ(text->fontSize(), fresh.fontSize());
        EXPECT_EQ(text->alignment(), fresh.alignment());
        EXPECT_TRUE(log.ContainsSubstring(c.warning));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
}

TEST_F(BadField, AnEventTargetThatIsNotAReferenceLeavesTheCallEmpty) {
    // A number, a string, a list, and an object that lacks the "ref" key.
    const char* targets[] = {"0", R"("B")", "[1]", R"({"id": 1})"};
    for (const char* target : targets) {
        SCOPED_TRACE(target);
        log.Clear();
        const json doc = json::parse(std::string(R"({"objects": [{"id": 1, "name": "B", "components": [{"type": "Button", "onClick": [{"target": )") +
                                     target + R"(, "method": "M"}]}]}, {"id": 2, "name": "After"}]})");
        ObjectTreeReader reader("Case");
        ASSERT_TRUE(reader.Read(doc));
        auto roots = reader.TakeRoots();
        ASSERT_EQ(roots.size(), 2u);
        ASSERT_TRUE(roots[0]->GetComponent<Button>());
        // The target is parsed and dumped again because the message holds compact JSON: {"id": 1}
        // is printed without its space.
        EXPECT_TRUE(log.ContainsSubstring("Bad reference " + json::parse(target).dump() +
                                          " in Case (B/Button): expected {\"ref\": id}; it stays empty"));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
}

}  // namespace
