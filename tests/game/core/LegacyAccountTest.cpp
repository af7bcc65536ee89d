/*
 * Checks the account record that DataManager keeps in a file of its own, next to the save.
 * CreateUser resets the preferences and writes a new account, SaveUser stamps the time of play and
 * rewrites it, and a failed write leaves the old file in place. Contents are decrypted by the
 * separate hand-written reader and compared as exact JSON text, so field order and date format are
 * part of what is fixed. The last test feeds dates straight to the record's parser.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "game/core/DataManager.h"
#include "game/core/User.h"
#include "tests/game/core/HandCipher.h"
#include "tests/game/core/SaveFixture.h"

namespace {

using game::DataManager;
using game::User;

class LegacyAccount : public game::testing::SaveFixture {
protected:
    // The name is spelled out here instead of being taken from DataManager, so that a change of
    // path is noticed.
    std::filesystem::path AccountPath() const { return dataDir / "19030916"; }
    std::vector<uint8_t> AccountBytes() const {
        // A file that cannot be read gives an empty vector, so a missing account shows up as a
        // failed comparison.
        return eng::Files::ReadBytes(AccountPath()).value_or(std::vector<uint8_t>{});
    }
    std::string AccountJsonByHand() const { return game::testing::DecryptFileByHand(AccountBytes()); }
};

TEST_F(LegacyAccount, CreateUserClearsEveryPreferenceBeforeMarkingTheSave) {
    DataManager* m = Manager();
    eng::Prefs::SetString("eng.language", "Indonesian");
    eng::Prefs::SetInt("Music Group", 2);
    // A stale marker is planted as well: finding "unique" afterwards shows that it was written
    // after the clearing, since the reverse order would have wiped it.
    eng::Prefs::SetString("UniqueID", "something else");

    m->CreateUser();

    EXPECT_FALSE(eng::Prefs::HasKey("eng.language"));
    EXPECT_FALSE(eng::Prefs::HasKey("Music Group"));
    EXPECT_EQ(eng::Prefs::GetString("UniqueID"), "unique");
}

TEST_F(LegacyAccount, CreateUserWritesTheNewAccountThroughBothCipherLayers) {
    // The test clock is fixed because the time is written into the file and compared literally.
    clock.now = eng::DateTime{2025, 3, 4, 5, 6, 7, 0};
    DataManager* m = Manager();
    // Opening the save alone must not bring an account into being.
    ASSERT_FALSE(m->ActiveUser.has_value());

    m->CreateUser();

    ASSERT_TRUE(m->ActiveUser.has_value());
    EXPECT_EQ(m->ActiveUser->Gold, 50);
    EXPECT_EQ(m->ActiveUser->Crystal, 5);
    EXPECT_EQ(m->ActiveUser->Fame, 50);
    EXPECT_EQ(m->ActiveUser->ResourcePower, 1);
    EXPECT_EQ(DataManager::UserFilePath(), AccountPath());
    ASSERT_TRUE(eng::Files::Exists(AccountPath()));
    EXPECT_TRUE(eng::Files::IsHidden(AccountPath()));
    EXPECT_EQ(AccountJsonByHand(),
              R"({"Gold":50,"Crystal":5,"Fame":50,"ResourcePower":1,"LastPlayed":"2025-03-04T05:06:07"})");
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

TEST_F(LegacyAccount, SaveUserStampsTheLastPlayAndRewritesTheFile) {
    clock.now = eng::DateTime{2025, 3, 4, 5, 6, 7, 0};
    DataManager* m = Manager();
    m->CreateUser();
    m->ActiveUser->Gold = 999;
    // With milliseconds above 0 the stamp gains a three-digit fraction, here ".250"; the whole
    // second in the creation test is written without one.
    clock.now = eng::DateTime{2025, 12, 31, 23, 59, 58, 250};

    m->SaveUser();

    EXPECT_TRUE(eng::Files::IsHidden(AccountPath()));
    EXPECT_EQ(AccountJsonByHand(),
              R"({"Gold":999,"Crystal":5,"Fame":50,"ResourcePower":1,"LastPlayed":"2025-12-31T23:59:58.250"})");
    // Reads the text back through the record's own parser, which shows that the fraction survives
    // the round trip.
    const std::optional<User> back = User::FromJson(AccountJsonByHand());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Gold, 999);
    EXPECT_EQ(back->LastPlayed.year, 2025);
    EXPECT_EQ(back->LastPlayed.second, 58);
    EXPECT_EQ(back->LastPlayed.millisecond, 250);
}

TEST_F(LegacyAccount, SaveUserBeforeAnyAccountWarnsAndWritesNothing) {
    DataManager* m = Manager();
    m->SaveUser();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "DataManager: there is no account to save"));
    EXPECT_FALSE(eng::Files::Exists(AccountPath()));
}

TEST_F(LegacyAccount, AFailedWriteKeepsThePreviousAccountFileHidden) {
    DataManager* m = Manager();
    m->CreateUser();
    const std::vector<uint8_t> before = AccountBytes();
    // Changes the record so that a write that went through would alter the bytes; equality below
    // then really means that the old file was kept.
    m->ActiveUser->Gold = 1;
    eng::Files::Testing::FailNextWriteAfter(0);

    m->SaveUser();

    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "The account file could not be written; the previous one is kept"));
    EXPECT_TRUE(log.Expect(eng::LogLevel::Warning,
                           "Could not write " + AccountPath().string() + ": No space left on device"));
    EXPECT_EQ(AccountBytes(), before);
    EXPECT_TRUE(eng::Files::IsHidden(AccountPath()));
}

TEST_F(LegacyAccount, TheAccountFileLeavesTheSaveFileAlone) {
    DataManager* m = Manager();
    // Taken before the account exists and required to be non-empty, since comparing two missing
    // files would prove nothing.
    const std::vector<uint8_t> save = FileBytes();
    ASSERT_FALSE(save.empty());
    m->CreateUser();
    m->SaveUser();
    EXPECT_EQ(FileBytes(), save);
}

// Needs neither files nor a manager, so it runs without the save fixture.
TEST(LegacyUserRecord, LastPlayedReadsTheLongerDateFormsOfOtherWriters) {
    struct Case {
        const char* text;
        int hour;
        int millisecond;
    };
    // Fractions are read as parts of a second and cut to milliseconds: .5 is 500 and .1234567 is
    // 123. A zone suffix is accepted but shifts nothing, so 08:09:10 with +07:00 stays at hour 8.
    const Case cases[] = {
        {"2024-02-29T08:09:10", 8, 0},
        {"2024-02-29T08:09:10.5", 8, 500},
        {"2024-02-29T08:09:10.1234567+07:00", 8, 123},
        {"2024-02-29T21:09:10.050Z", 21, 50},
    };
    for (const Case& c : cases) {
        const std::optional<User> u = User::FromJson(std::string(R"({"Gold":7,"LastPlayed":")") + c.text + "\"}");
        ASSERT_TRUE(u.has_value()) << c.text;
        EXPECT_EQ(u->Gold, 7) << c.text;
        EXPECT_EQ(u->LastPlayed.year, 2024) << c.text;
        EXPECT_EQ(u->LastPlayed.month, 2) << c.text;
        EXPECT_EQ(u->LastPlayed.day, 29) << c.text;
        EXPECT_EQ(u->LastPlayed.hour, c.hour) << c.text;
        EXPECT_EQ(u->LastPlayed.millisecond, c.millisecond) << c.text;
    }
    // Not a date: the default stays.
    const std::optional<User> bad = User::FromJson(R"({"LastPlayed":"yesterday"})");
    // A bad date spoils just its own field, and the record is still returned with the year 1970.
    // JSON whose root is not an object, as in the last check, gives no record at all.
    ASSERT_TRUE(bad.has_value());
    EXPECT_EQ(bad->LastPlayed.year, 1970);
    EXPECT_FALSE(User::FromJson("[1, 2]").has_value());
}

}  // namespace
