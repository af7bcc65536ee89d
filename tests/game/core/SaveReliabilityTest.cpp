/*
 * Checks what the player keeps when files or the disk fail: unreadable preferences beside a good
 * save, a failed write, and settings with which no save can be made. Files and failures are set up
 * before the first Manager() call, because the manager loads or creates the save then. Results are
 * read from its data, LastSaveFailed and the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "tests/game/core/SaveFixture.h"

namespace {

using eng::LogLevel;
using game::DataManager;
using game::PlayerData;

class SaveReliability : public game::testing::SaveFixture {
protected:
    // The money amount is what identifies this save later. A failed ASSERT leaves only this
    // helper, not the calling test.
    void WriteSave(int money) {
        PlayerData d;
        d.Money = money;
        ASSERT_TRUE(eng::Files::WriteBytes(SavePath(), DataManager::EncodeSave(d).value()));
    }
    // The preference file as a crash or a full disk may leave it, opened again.
    void ReopenPrefsWith(const std::string& text) {
        // Closed before the file is replaced, so that Open reads the damaged text from disk and
        // returns false.
        eng::Prefs::Close();
        ASSERT_TRUE(eng::Files::WriteBytes(dataDir / "prefs.json", std::vector<uint8_t>(text.begin(), text.end())));
        EXPECT_FALSE(eng::Prefs::Open(dataDir / "prefs.json"));
    }
};

class UnreadablePrefs : public SaveReliability, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadablePrefs, BesideAReadableSaveKeepTheSaveInPlay) {
    WriteSave(4242);
    ReopenPrefsWith(GetParam());
    DataManager* m = Manager();
    EXPECT_EQ(m->ActivePlayerData.Money, 4242);
    EXPECT_EQ(eng::Prefs::GetString("UniqueID"), "unique");
    // The save must stay under its own name and not be moved aside.
    EXPECT_FALSE(eng::Files::Exists(SavePath().string() + ".old"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "The preferences were unreadable, but the save file fixture-save.dat is readable; it is "
                             "loaded and the preferences start from defaults"));
    EXPECT_TRUE(log.ContainsSubstring("is unreadable; moved it to"));
}

// A cut-off object, bytes that are not JSON, and valid JSON whose root is an array. The g is no
// hex digit, so the \x02 escape ends before it.
INSTANTIATE_TEST_SUITE_P(Kinds, UnreadablePrefs, ::testing::Values(R"({"UniqueID": "uni)", "\x01\x02garbage", "[1]"));

TEST_F(SaveReliability, AFailedFirstSaveDoesNotClaimAnEarlierOne) {
    eng::Prefs::Close();  // preferences in memory only, so the first write is the save's
    eng::Files::Testing::FailNextWriteAfter(0);
    DataManager* m = Manager();  // no save yet: a new one is written, and fails
    ASSERT_TRUE(m);
    EXPECT_TRUE(DataManager::LastSaveFailed());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "The save file could not be written; there is no earlier save"));
    EXPECT_TRUE(log.ExpectSubstring(LogLevel::Warning, "No space left on device"));
    EXPECT_FALSE(log.ContainsSubstring("the previous save is kept"));
    // Success clears the flag and gives the next failure an earlier save to mention, which changes
    // the message.
    m->Save();
    EXPECT_FALSE(DataManager::LastSaveFailed());
    m->ActivePlayerData.Money = 3;
    eng::Files::Testing::FailNextWriteAfter(0);
    m->Save();
    EXPECT_TRUE(DataManager::LastSaveFailed());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "The save file could not be written; the previous save is kept"));
    // Two failed writes give two reports; the successful save between them adds none.
    EXPECT_EQ(log.Count("Could not write " + SavePath().string() + ": No space left on device"), 2);
}

struct SettingsCase {
    const char* key;
    const char* value;
    const char* problem;
};

TEST_F(SaveReliability, SaveSettingsThatCannotSaveAreNamed) {
    EXPECT_EQ(DataManager::SaveSettingsProblem(), "");
    // Must outlive the table below, whose rows point into it through c_str().
    const std::string cipher =
        "the save cipher settings (SaveInnerPassword, SaveOuterPassword, SaveSalt and SaveVector of 16 characters) "
        "are missing or malformed";
    const SettingsCase cases[] = {
        {"SaveDataFileName", "", "the setting SaveDataFileName is missing or not a plain file name"},
        {"SaveDataFileName", "../up.dat", "the setting SaveDataFileName is missing or not a plain file name"},
        {"SaveSalt", "short", cipher.c_str()},
        {"SaveInnerPassword", "", cipher.c_str()},
    };
    // One setting is spoiled at a time and then restored, so each row starts from working
    // settings.
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string was = eng::Settings::ConfigString(c.key);
        eng::Settings::SetConfig(c.key, c.value);
        EXPECT_EQ(DataManager::SaveSettingsProblem(), c.problem);
        eng::Settings::SetConfig(c.key, was);
    }
}

}  // namespace
