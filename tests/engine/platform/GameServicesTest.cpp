/*
 * Tests the signed-in state of GameServices and its event counters, which are kept in a JSON file
 * in the data folder. Increments go through only while signed in and are read back with
 * EventCount. Several tests put their own text into the counters file, or make a write fail, to
 * see how damaged content and failures are handled. Settings and GameServices keep state outside
 * the fixture, so both are reset around a test.
 */
#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/Settings.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

class GameServicesTest : public eng::testing::RuntimeFixture {
protected:
    // Leaves the player signed out with no setting present, which the first checks of several
    // tests rely on.
    GameServicesTest() {
        Settings::Reset();
        GameServices::Reset();
    }
    ~GameServicesTest() override {
        GameServices::Reset();
        Settings::Reset();
    }
};

TEST_F(GameServicesTest, SignedInComesFromTheSettingUntilChanged) {
    EXPECT_FALSE(GameServices::IsSignedIn());  // no setting
    Settings::SetConfig(GameServices::kSignedInKey, true);
    EXPECT_TRUE(GameServices::IsSignedIn());
    GameServices::SetSignedIn(false);
    EXPECT_FALSE(GameServices::IsSignedIn());
    // SetSignedIn overrides the setting but does not change it. Reset drops the override, so the
    // value true set above shows through again.
    GameServices::Reset();
    EXPECT_TRUE(GameServices::IsSignedIn());
}

TEST_F(GameServicesTest, IncrementsAreCountedInTheDataFolderOnlyWhileSignedIn) {
    EXPECT_FALSE(GameServices::IncrementEvent("Chapter 1"));
    // A refused increment must not even create the file, and a missing file reads as a count of 0.
    EXPECT_FALSE(Files::Exists(GameServices::EventsFilePath()));
    EXPECT_EQ(GameServices::EventCount("Chapter 1"), 0);

    GameServices::SetSignedIn(true);
    EXPECT_TRUE(GameServices::IncrementEvent("Chapter 1"));
    EXPECT_TRUE(GameServices::IncrementEvent("Chapter 1", 2));
    EXPECT_TRUE(GameServices::IncrementEvent("Chapter 2"));
    EXPECT_EQ(GameServices::EventsFilePath(), dataDir / GameServices::kEventsFileName);
    // The count argument defaults to 1, so this is 1 + 2 = 3. "Chapter 2" keeps its own count.
    EXPECT_EQ(GameServices::EventCount("Chapter 1"), 3);
    EXPECT_EQ(GameServices::EventCount("Chapter 2"), 1);
    EXPECT_EQ(GameServices::EventCount("Chapter 3"), 0);
}

TEST_F(GameServicesTest, RefusesEmptyIdsAndCountsBelowOne) {
    GameServices::SetSignedIn(true);
    EXPECT_FALSE(GameServices::IncrementEvent(""));
    // Counters can only grow: 0 and negative amounts are refused, not treated as a no-op or a
    // subtraction.
    EXPECT_FALSE(GameServices::IncrementEvent("Chapter 1", 0));
    EXPECT_FALSE(GameServices::IncrementEvent("Chapter 1", -4));
    EXPECT_EQ(GameServices::EventCount("Chapter 1"), 0);
}

TEST_F(GameServicesTest, AnUnreadableCountersFileIsKeptAsideAndCountingStartsAgain) {
    GameServices::SetSignedIn(true);
    ASSERT_TRUE(Files::WriteText(GameServices::EventsFilePath(), "not json"));
    // The damaged file does not block counting: the increment succeeds and starts from 0, so the
    // count is 1.
    EXPECT_TRUE(GameServices::IncrementEvent("Chapter 1"));
    EXPECT_EQ(GameServices::EventCount("Chapter 1"), 1);
    std::filesystem::path aside = GameServices::EventsFilePath();
    // += adds to the file name itself, giving a neighbour that ends in ".bad". The / operator
    // would have named an entry below the file instead.
    aside += ".bad";
    EXPECT_EQ(Files::ReadText(aside), "not json");
    EXPECT_TRUE(log.ContainsSubstring("Game service event counters were unreadable"));
}

TEST_F(GameServicesTest, AFailedWriteIsReportedAndKeepsTheOldCounts) {
    GameServices::SetSignedIn(true);
    ASSERT_TRUE(GameServices::IncrementEvent("Chapter 1"));
    // Fails the next write before its first byte. The increment above must come first, so that
    // there is an old count to lose.
    Files::Testing::FailNextWriteAfter(0);
    EXPECT_FALSE(GameServices::IncrementEvent("Chapter 1"));
    // Two warnings are expected for one failure: one names the file and the cause, the other says
    // that the counters were not stored.
    EXPECT_TRUE(log.Expect(LogLevel::Warning, "Could not write " + (dataDir / "game-service-events.json").string() +
                                                  ": No space left on device"));
    EXPECT_TRUE(log.Expect(LogLevel::Warning, "Game service event counters could not be written"));
    Files::Testing::Reset();
    // Still 1, not 2: the failed increment must show neither in the file nor in the count reported
    // afterwards.
    EXPECT_EQ(GameServices::EventCount("Chapter 1"), 1);
}

}  // namespace

namespace {

// One stored JSON value and what should follow from it. The value is text, so that numbers too
// large for int, fractions and quoted strings can be written into the file exactly as given.
struct StoredCountCase {
    const char* stored;
    int read;         // EventCount before the increment
    int afterOne;     // after IncrementEvent by 1
    bool warns;
};

// Stored counts come from a file in the data folder: extreme values saturate, and what is
// no count starts again from 0 with a warning, never wrapping or overflowing.
TEST_F(GameServicesTest, StoredCountsAreHeldWithinZeroAndTheLargestInt) {
    // 2147483647 is the largest int, so adding 1 must leave it there. 4294967296 is 2 to the power
    // 32, which a bare cast to 32 bits would turn into 0. The value 7.0 is whole and counts as 7,
    // while -3, 2.5 and the quoted "12" are no counts. Large values saturate without a warning.
    const StoredCountCase cases[] = {
        {"5", 5, 6, false},
        {"2147483647", 2147483647, 2147483647, false},
        {"4294967296", 2147483647, 2147483647, false},
        {"9223372036854775807", 2147483647, 2147483647, false},
        {"18446744073709551615", 2147483647, 2147483647, false},
        {"7.0", 7, 8, false},
        {"-3", 0, 1, true},
        {"2.5", 0, 1, true},
        {"\"12\"", 0, 1, true},
    };
    GameServices::SetSignedIn(true);
    for (const StoredCountCase& c : cases) {
        SCOPED_TRACE(c.stored);
        log.Clear();
        // For the first case this writes {"E": 5}. The file is replaced behind the service's back,
        // and the new value must show at the next call.
        ASSERT_TRUE(Files::WriteText(GameServices::EventsFilePath(), std::string(R"({"E": )") + c.stored + "}"));
        EXPECT_EQ(GameServices::EventCount("E"), c.read);
        EXPECT_TRUE(GameServices::IncrementEvent("E", 1));
        EXPECT_EQ(GameServices::EventCount("E"), c.afterOne);
        // The log is cleared at the start of each case, so a warning here belongs to this stored
        // value alone.
        EXPECT_EQ(log.ContainsSubstring("Game service event counter 'E' holds"), c.warns);
    }
}

}  // namespace
