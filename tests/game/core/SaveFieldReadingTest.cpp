/*
 * Checks how PlayerData reads damaged or odd JSON: a bad field costs only itself, is named in a
 * warning, and leaves the rest of the record readable. Integers must be whole and in range,
 * otherwise the default stays; floats are clamped instead; bad list elements are dropped. The
 * tests compare the number of warnings as well as their text, so an unexpected extra one fails.
 * The last test covers the writing side, where infinities and NaN have to become ordinary numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/core/PlayerData.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using eng::LogLevel;
using game::PlayerData;

class SaveFieldReading : public eng::testing::RuntimeFixture {};

struct IntCase {
    const char* text;
    int money;          // what Money reads as (default 0)
    const char* warning;  // nullptr: none expected
};

TEST_F(SaveFieldReading, IntegerFieldsTakeOnlyWholeNumbersInRange) {
    // A plain cast would turn 4294967296 (2 to the power 32) into 0, which is also the default, so
    // only the warning tells a refused number from a wrapped one. 5.0 passes because it has no
    // fraction, although it is written as a float.
    const IntCase cases[] = {
        {R"({"Money":500})", 500, nullptr},
        {R"({"Money":5.0})", 5, nullptr},
        {R"({"Money":-7.0})", -7, nullptr},
        {R"({"Money":"500"})", 0, "Saved field 'Money' has the wrong type; it keeps its value"},
        {R"({"Money":true})", 0, "Saved field 'Money' has the wrong type; it keeps its value"},
        {R"({"Money":5.5})", 0, "Saved field 'Money' is not a whole number; it keeps its value"},
        {R"({"Money":1e300})", 0, "Saved field 'Money' is out of range; it keeps its value"},
        {R"({"Money":-1e300})", 0, "Saved field 'Money' is out of range; it keeps its value"},
        {R"({"Money":4294967296})", 0, "Saved field 'Money' is out of range; it keeps its value"},
        {R"({"Money":9223372036854775807})", 0, "Saved field 'Money' is out of range; it keeps its value"},
        {R"({"Money":2147483647})", 2147483647, nullptr},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Clears the previous case's warnings, which would otherwise satisfy or upset the checks
        // below.
        log.Clear();
        const auto d = PlayerData::FromJson(c.text);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->Money, c.money);
        if (c.warning) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
            // One bad field must give a single warning, not one for each check it fails.
            EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        } else {
            EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        }
    }
}

TEST_F(SaveFieldReading, EachDroppedFieldIsNamedOnce) {
    // RankPoint stands between bad fields to show that reading goes on after them. A null counts
    // as a wrong type, not as an absent field.
    const auto d = PlayerData::FromJson(R"({"Money":"500","ArmorLevel":[3],"RankPoint":12,"MaterialAmount":null})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Money, 0);
    // The default here is 1, which shows that a refused field keeps its initial value and is not
    // set to zero.
    EXPECT_EQ(d->ArmorLevel, 1);
    EXPECT_EQ(d->RankPoint, 12);
    EXPECT_EQ(d->MaterialAmount, 0);
    EXPECT_EQ(log.Count("Saved field 'Money' has the wrong type; it keeps its value"), 1);
    EXPECT_EQ(log.Count("Saved field 'ArmorLevel' has the wrong type; it keeps its value"), 1);
    EXPECT_EQ(log.Count("Saved field 'MaterialAmount' has the wrong type; it keeps its value"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

TEST_F(SaveFieldReading, NestedRecordFieldsAndListElementsAreNamed) {
    const auto d = PlayerData::FromJson(
        R"({"QuestProgressList":[{"QuestId":"A","CurrentAmount":"x"}],"TutorialIdList":[1,"two",3]})");
    ASSERT_TRUE(d);
    ASSERT_EQ(d->QuestProgressList.size(), 1u);
    // The bad count does not cost the quest its place in the list; only that one field falls back
    // to 0.
    EXPECT_EQ(d->QuestProgressList[0].CurrentAmount, 0);
    // The bad element is dropped and the rest close up, so positions after it shift. The warning
    // names the list, not the element.
    EXPECT_EQ(d->TutorialIdList, (std::vector<int>{1, 3}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Saved field 'CurrentAmount' has the wrong type; it keeps its value"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Saved field 'TutorialIdList' held values out of range or of the wrong type; they were "
                             "clamped or dropped"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

struct FloatCase {
    const char* text;
    float playTime;
    float music;
    // The full set for a case: the test also compares its size with the number of warnings logged.
    std::vector<const char*> warnings;
};

TEST_F(SaveFieldReading, FloatsAreClampedToTheirRange) {
    const float kMax = std::numeric_limits<float>::max();
    const char* kPlayClamp = "Saved field 'PlayTime' is outside 0 and the largest float; it is clamped";
    const char* kMusicClamp = "Saved field 'MusicVolume' is outside 0 to 1; it is clamped";
    const char* kPlayBig = "Saved field 'PlayTime' held values out of range or of the wrong type; they were clamped or dropped";
    const char* kMusicBig =
        "Saved field 'MusicVolume' held values out of range or of the wrong type; they were clamped or dropped";
    // 1e39 is beyond the largest float, about 3.4e38, and is first cut to that. For PlayTime this
    // is a permitted value, so there is one warning; MusicVolume is then also cut to 1, so there
    // are two. Fields left out of the text show their defaults, 0 for PlayTime and 1 for
    // MusicVolume.
    const FloatCase cases[] = {
        {R"({"PlayTime":12.5,"MusicVolume":0.5})", 12.5f, 0.5f, {}},
        {R"({"PlayTime":1e39})", kMax, 1.0f, {kPlayBig}},
        {R"({"PlayTime":-3})", 0.0f, 1.0f, {kPlayClamp}},
        {R"({"MusicVolume":1e39})", 0.0f, 1.0f, {kMusicBig, kMusicClamp}},
        {R"({"MusicVolume":-0.25})", 0.0f, 0.0f, {kMusicClamp}},
        {R"({"MusicVolume":2})", 0.0f, 1.0f, {kMusicClamp}},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.text);
        log.Clear();
        const auto d = PlayerData::FromJson(c.text);
        ASSERT_TRUE(d);
        // Exact comparison works here because 12.5 and the other expected values are held in a
        // float without rounding.
        EXPECT_EQ(d->PlayTime, c.playTime);
        EXPECT_EQ(d->MusicVolume, c.music);
        for (const char* w : c.warnings) EXPECT_TRUE(log.Contains(LogLevel::Warning, w)) << w;
        EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<int>(c.warnings.size()));
    }
}

TEST_F(SaveFieldReading, NonFiniteFloatsAreNeverWritten) {
    PlayerData d;
    // JSON has no notation for infinity or NaN. Written as null, they would be refused as a wrong
    // type on the next read.
    d.PlayTime = std::numeric_limits<float>::infinity();
    d.MusicVolume = std::nanf("");
    d.SfxVolume = -std::numeric_limits<float>::infinity();
    const std::string text = d.ToJson();
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    // Positive infinity becomes the largest float, with enough digits to read back as exactly that
    // value, and NaN becomes 0.
    EXPECT_NE(text.find(R"("PlayTime":3.4028235e+38)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("MusicVolume":0.0)"), std::string::npos) << text;
    // Read back, the largest float is a play time; the volume below 0 is pulled up to 0.
    const auto back = PlayerData::FromJson(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->PlayTime, std::numeric_limits<float>::max());
    EXPECT_EQ(back->SfxVolume, 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Saved field 'SfxVolume' is outside 0 to 1; it is clamped"));
    // Only SfxVolume warns: its negative infinity is written as a number far below 0, whereas the
    // other two were written as values within their range.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
