/*
 * Feeds JSON text to the static Settings store and reads the results back through Settings and
 * LayerMask, which share the layer names. The rule under test is that damage stays local: text
 * that is no object changes nothing, and one bad value falls back to its own default with a log
 * entry while its neighbours still load. The table tests build a small document for each case and
 * call Settings::Reset before the next, because loaded values would otherwise carry over.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/LayerMask.h"
#include "engine/platform/Settings.h"

using namespace eng;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends the test early, so later tests start from the defaults.
    ~SettingsTest() override { Settings::Reset(); }
};

TEST_F(SettingsTest, LayersMasksAndTheCollisionMatrix) {
    ASSERT_TRUE(Settings::LoadFromText(R"({
        "layers": {"0": "Default", "8": "Player", "9": "Enemy", "22": "Invincible"},
        "ignoreCollisions": [["Player", "Player"], ["Enemy", "Invincible"]],
        "fixedDeltaTime": 0.02, "developerKeys": false,
        "config": {"SaveDataFileName": "save", "MinLoadTime": 1}
    })"));
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(22), "Invincible");
    // 40 lies outside the 32 layers and gives an empty name.
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // An unknown name adds no bit, so the mask is 256 + 512 = 768. Shifting by the -1 that
    // NameToLayer returns for it would be undefined.
    EXPECT_EQ(LayerMask::GetMask({"Player", "Enemy", "Nope"}), (1 << 8) | (1 << 9));
    EXPECT_FALSE(Settings::LayersCollide(8, 8));
    // The file lists this pair as Enemy, Invincible (9, 22). Asking with 22 first shows that the
    // matrix is symmetric.
    EXPECT_FALSE(Settings::LayersCollide(22, 9));
    // Pairs that are not listed collide by default.
    EXPECT_TRUE(Settings::LayersCollide(8, 9));
    EXPECT_EQ(Settings::ConfigString("SaveDataFileName"), "save");
    EXPECT_EQ(Settings::ConfigInt("MinLoadTime"), 1);
    EXPECT_EQ(Settings::ConfigInt("Missing", 7), 7);
}

TEST_F(SettingsTest, TextThatIsNotAnObjectKeepsWhatWasThere) {
    LogCapture log;
    Settings::SetLayerName(5, "Kept");
    EXPECT_FALSE(Settings::LoadFromText("not json"));
    // This parses as JSON, but an array is refused just like broken text, before anything stored
    // is changed.
    EXPECT_FALSE(Settings::LoadFromText("[1, 2]"));
    EXPECT_EQ(LayerMask::NameToLayer("Kept"), 5);
    EXPECT_EQ(log.Count("Settings are not a JSON object"), 2);
}

// The text is a fragment of an object, a key with its value, that the test splices into a full
// document; the error is the exact log message expected for it.
struct BadKeyCase {
    const char* text;
    const char* error;
};

// One bad value costs its own key only: the save settings beside it are still read.
TEST_F(SettingsTest, ABadValueCostsOnlyItsKey) {
    const BadKeyCase cases[] = {
        {R"("layers": {"3": 4})", "Settings: 'layers/3' is not a layer number 0 to 31 with a name; its default is used"},
        {R"("layers": {"x": "Water"})", "Settings: 'layers/x' is not a layer number 0 to 31 with a name; its default is used"},
        {R"("layers": {"99": "Water"})", "Settings: 'layers/99' is not a layer number 0 to 31 with a name; its default is used"},
        {R"("layers": 5)", "Settings: 'layers' is neither a list nor an object of names; its default is used"},
        {R"("tags": ["A", 1])", "Settings: 'tags' is not a list of names; its default is used"},
        {R"("sortingLayers": "UI")", "Settings: 'sortingLayers' is not a list of names; its default is used"},
        {R"("ignoreCollisions": [["Default"]])",
         "Settings: 'ignoreCollisions' holds an entry that is not a pair of layer names: [\"Default\"]; its default is used"},
        {R"("ignoreCollisions": {})", "Settings: 'ignoreCollisions' is not a list of layer-name pairs; its default is used"},
        {R"("defaultLanguage": 3)", "Settings: 'defaultLanguage' is not a text; its default is used"},
        {R"("developerKeys": "yes")", "Settings: 'developerKeys' is not true or false; its default is used"},
        {R"("config": [])", "Settings: 'config' is not an object; its default is used"},
    };
    for (const BadKeyCase& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        // For "layers": 5 this gives {"fixedDeltaTime": 0.05, "layers": 5, "config":
        // {"SaveDataFileName": "s.dat"}}. The case that tests config itself closes the object at
        // once, since a second config key would clash with the bad one.
        const std::string text = std::string(R"({"fixedDeltaTime": 0.05, )") + c.text +
                                 (std::string_view(c.text).starts_with(R"("config")") ? "}" : R"(, "config": {"SaveDataFileName": "s.dat"}})");
        // Loading still reports success, because only text that is not an object fails as a whole.
        ASSERT_TRUE(Settings::LoadFromText(text));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_FLOAT_EQ(Settings::fixedDeltaTime(), 0.05f);
        if (!std::string_view(c.text).starts_with(R"("config")")) {
            EXPECT_EQ(Settings::ConfigString("SaveDataFileName"), "s.dat");
        }
        // Even the cases with bad layers keep the built-in name of layer 0.
        EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
        Settings::Reset();
    }
}

// The value is raw JSON put into the document as it stands, so the entry with inner quotes is a
// string and not a number.
struct StepCase {
    const char* value;
    float expected;
    bool refused;
};

TEST_F(SettingsTest, TheFixedStepMustBeASoundNumberOfSeconds) {
    // Both limits are allowed: 0.001 and 1 pass, 0.0009 and 2 do not. 1e-310 would turn into 0 as
    // a float and 1e300 would not fit in one, so the range has to be checked on the wider value.
    const StepCase cases[] = {
        {"0.02", 0.02f, false}, {"1", 1.0f, false},        {"0.001", 0.001f, false},
        {"0", 0.02f, true},     {"-0.02", 0.02f, true},    {"1e-310", 0.02f, true},
        {"1e-30", 0.02f, true}, {"1e300", 0.02f, true},    {"\"0.02\"", 0.02f, true},
        {"null", 0.02f, true},  {"0.0009", 0.02f, true},   {"2", 0.02f, true},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.value);
        LogCapture log;
        ASSERT_TRUE(Settings::LoadFromText(std::string(R"({"fixedDeltaTime": )") + c.value + "}"));
        EXPECT_FLOAT_EQ(Settings::fixedDeltaTime(), c.expected);
        // Compared with the flag rather than just expected, so the accepted values must also stay
        // free of the error.
        EXPECT_EQ(log.Contains(LogLevel::Error,
                               "Settings: 'fixedDeltaTime' must be a number of seconds from 0.001 to 1; its default is used"),
                  c.refused);
        Settings::Reset();
    }
}

struct IntCase {
    const char* value;
    int expected;
    bool warns;
};

TEST_F(SettingsTest, ConfigIntsTakeOnlyWholeNumbersInRange) {
    // 7.0 counts as whole, and the lowest int passes while 2147483648, one past the highest, does
    // not. The last entry is the largest 64-bit unsigned value, which would narrow to -1, the same
    // as the default used here; only the check on the warning tells the two apart.
    const IntCase cases[] = {
        {"7", 7, false},          {"7.0", 7, false},       {"-2147483648", -2147483648, false},
        {"1e300", -1, true},      {"-1e300", -1, true},    {"2147483648", -1, true},
        {"7.5", -1, true},        {"\"7\"", -1, true},     {"18446744073709551615", -1, true},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.value);
        LogCapture log;
        ASSERT_TRUE(Settings::LoadFromText(std::string(R"({"config": {"N": )") + c.value + "}}"));
        EXPECT_EQ(Settings::ConfigInt("N", -1), c.expected);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "Settings: config 'N' is not a whole number in range; the default is used"),
                  c.warns);
        Settings::Reset();
    }
}

TEST_F(SettingsTest, ConfigFloatsOutOfFloatRangeGiveTheDefault) {
    LogCapture log;
    // 1e39 fits in a double but lies above the largest float, about 3.4e38. 0.5 is exact in
    // binary, so it can be compared without a tolerance.
    ASSERT_TRUE(Settings::LoadFromText(R"({"config": {"F": 1e39, "G": 0.5}})"));
    EXPECT_EQ(Settings::ConfigFloat("F", 2.0f), 2.0f);
    EXPECT_EQ(Settings::ConfigFloat("G", 2.0f), 0.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Settings: config 'F' is not a number in float range; the default is used"));
}

}  // namespace
