/*
 * Checks how the data manager creates, writes, reads and migrates the save file, and what it does
 * with one it cannot use. A record becomes JSON, is encrypted with the inner password into Base64
 * text, encoded as Base64 once more and encrypted with the outer password; the file holds the raw
 * bytes of that last step. Tests change ActivePlayerData in memory and compare it with FileRecord,
 * which reads the file. The manager decides between loading and creating on its first access, so
 * settings, preferences and any file it should find must be in place before Manager or
 * PlacedManager is called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Cipher.h"
#include "tests/game/core/HandCipher.h"
#include "tests/game/core/SaveFixture.h"

namespace {

using game::DataManager;
using game::PlayerData;
using eng::Settings;

using game::testing::AesDecrypt;
using game::testing::OpenSslBase64;
using game::testing::OpenSslUnbase64;

class DataManagerSave : public game::testing::SaveFixture {
protected:
    // A record with something in every kind of member.
    static PlayerData RichRecord() {
        PlayerData d;
        // The fractions here (1234.5, 0.25, 0.75) are exact in binary, so a trip through text
        // cannot change them by rounding.
        d.PlayTime = 1234.5f;
        d.StoryProgression = 17;
        d.KnightRank = 4;
        d.RankPoint = 640;
        d.Money = 98765;
        d.ArmorLevel = 7;
        d.ArmorExp = 321;
        d.MusicVolume = 0.25f;
        d.SfxVolume = 0.75f;
        d.AddItemToInventory(game::CollectibleItem{20002, game::CollectibleType::Rune, 3, 1}, game::CollectibleType::Rune);
        d.AddItemToInventory(game::CollectibleItem{30001, game::CollectibleType::Familiar, 2, 0},
                             game::CollectibleType::Familiar);
        d.AddNewQuestProgress("Q-7", 5);
        d.UpdateQuestProgress("Q-7", 2);
        d.UpdateStageScore(1, 3, 4, 0);
        d.TutorialIdList = {1, 2, 5};
        d.EquippedFamiliarId = 2;
        return d;
    }
};

TEST_F(DataManagerSave, ASaveReadsBackEqualThroughLoad) {
    DataManager* m = Manager();
    ASSERT_NE(m, nullptr);
    const PlayerData written = RichRecord();
    m->ActivePlayerData = written;
    m->Save();
    EXPECT_TRUE(eng::Files::IsHidden(SavePath()));

    // Emptied in between, so the equality below can only come from the file.
    m->ActivePlayerData = PlayerData();
    m->Load();
    // Comparing the JSON covers all that is serialized. A member missing from ToJson would be
    // missing on both sides, which is why Money is also read directly.
    EXPECT_EQ(m->ActivePlayerData.ToJson(), written.ToJson());
    EXPECT_EQ(m->ActivePlayerData.Money, 98765);
    // Checked a second time because loading must leave the hidden mark in place.
    EXPECT_TRUE(eng::Files::IsHidden(SavePath()));
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

TEST_F(DataManagerSave, TheFileDecryptsByHandThroughBothLayers) {
    DataManager* m = Manager();
    const PlayerData written = RichRecord();
    m->ActivePlayerData = written;
    m->Save();

    const std::string inner = Settings::ConfigString("SaveInnerPassword");
    const std::string outer = Settings::ConfigString("SaveOuterPassword");
    const std::string salt = Settings::ConfigString("SaveSalt");
    const std::string iv = Settings::ConfigString("SaveVector");
    // The fixture's passwords have the same lengths as the shipped ones, which the next test pins
    // to 4 and 15.
    ASSERT_EQ(inner.size(), 4u);
    ASSERT_EQ(outer.size(), 15u);

    // E: the raw bytes of the outer layer.
    const std::vector<uint8_t> e = FileBytes();
    // Stops here when there is no file, since decrypting nothing would only give confusing
    // failures further down.
    ASSERT_FALSE(e.empty());
    // C: the outer layer decrypted is Base64 text...
    const std::string c = AesDecrypt(e, outer, salt, iv);
    // ...of A, the Base64 text of the inner layer.
    const std::vector<uint8_t> b = OpenSslUnbase64(c);
    const std::string a(b.begin(), b.end());
    const std::string j = AesDecrypt(OpenSslUnbase64(a), inner, salt, iv);
    EXPECT_EQ(j, written.ToJson());
    const nlohmann::json parsed = nlohmann::json::parse(j);
    EXPECT_EQ(parsed.at("Money"), 98765);
    EXPECT_EQ(parsed.at("StoryProgression"), 17);

    // The layers go in that order: the passwords swapped read nothing.
    const std::string swapped = AesDecrypt(e, inner, salt, iv);
    // An outright decryption error is not demanded: with a wrong key the padding can still come
    // out valid by chance. It is enough that the result is not both valid UTF-8 and Base64.
    EXPECT_FALSE(eng::Cipher::IsValidUtf8(swapped) && eng::Base64::Decode(swapped).has_value());

    // And the writing direction by hand gives the very bytes of the file.
    const std::string handA = eng::Cipher::Encrypt(j, inner, salt, iv).value();
    // Encrypt already returns Base64 text. It is encoded again as plain bytes here, which is why
    // reading has to decode twice between the two decryptions.
    const std::string handC = OpenSslBase64(std::vector<uint8_t>(handA.begin(), handA.end()));
    const std::string handD = eng::Cipher::Encrypt(handC, outer, salt, iv).value();
    // The outer text is decoded before the comparison because the file holds raw bytes. They can
    // match exactly because salt and vector come from the settings and are not drawn anew for each
    // save.
    EXPECT_EQ(OpenSslUnbase64(handD), e);
}

TEST_F(DataManagerSave, TheShippedCipherTextsHaveTheirLengthsAndDifferFromTheTestOnes) {
    ASSERT_TRUE(Settings::Load(SourceDir() / "content" / "settings.json"));
    const std::string name = Settings::ConfigString("SaveDataFileName");
    EXPECT_FALSE(name.empty());
    // A path separator would make the manager refuse the name, and then nothing would be saved.
    EXPECT_EQ(name.find('/'), std::string::npos);
    EXPECT_EQ(Settings::ConfigString("SaveInnerPassword").size(), 4u);
    EXPECT_EQ(Settings::ConfigString("SaveOuterPassword").size(), 15u);
    EXPECT_EQ(Settings::ConfigString("SaveSalt").size(), 16u);
    // The vector has to be as long as an AES block, 16 bytes.
    EXPECT_EQ(Settings::ConfigString("SaveVector").size(), 16u);
    // The fallback is true, so a missing key fails here just as a wrong value does.
    EXPECT_FALSE(Settings::ConfigBool("GameServicesSignedIn", true));
    // Copied into a string before the second Load, because ConfigString answers from the settings
    // loaded last.
    const std::string shippedOuter = Settings::ConfigString("SaveOuterPassword");
    ASSERT_TRUE(Settings::Load(ContentDir() / "settings.json"));
    EXPECT_NE(Settings::ConfigString("SaveOuterPassword"), shippedOuter);
}

// --- Migration by version

struct MigrationCase {
    // One row of the migration table: the version and points written to the file, then what the
    // record must hold after loading.
    const char* what;
    int version;
    int rankPoint;
    int expectedRankPoint;
    bool storyReset;  // story 0 and empty quest, stage and tutorial lists
    int expectedVersion;
};

TEST_F(DataManagerSave, OldSavesAreMigratedByVersionWhenLoaded) {
    // At version 1, 9000 points become 2848, already below the 7900 that version 2 is capped at,
    // so the later step leaves them alone. Both caps belong to their exact version: version 0
    // keeps its 9000 points and only loses its story. Rows up to version 3 end at version 4; 4 and
    // 5 pass through untouched.
    const std::vector<MigrationCase> cases = {
        {"version 1 passes all three steps", 1, 9000, 2848, true, 4},
        {"version 1 below the first cap", 1, 2000, 2000, true, 4},
        {"version 2 is capped at 7900", 2, 9000, 7900, true, 4},
        {"version 2 below the cap keeps its points", 2, 5000, 5000, true, 4},
        {"version 3 only loses its story", 3, 9000, 9000, true, 4},
        {"version 0 counts as 3 or less", 0, 9000, 9000, true, 4},
        {"version 4 is used unchanged", 4, 9000, 9000, false, 4},
        {"a later version is used unchanged", 5, 9000, 9000, false, 5},
    };
    // One manager serves all the rows, since each replaces the whole record before saving.
    DataManager* m = Manager();
    for (const MigrationCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerData old;
        old.StoryVersionCode = c.version;
        old.RankPoint = c.rankPoint;
        old.StoryProgression = 12;
        old.AddNewQuestProgress("Q-1", 3);
        old.UpdateStageScore(0, 1, 3, 0);
        old.TutorialIdList = {1, 2};
        old.Money = 500;
        m->ActivePlayerData = old;
        // Save writes the old version number as it stands. Only loading migrates, so this is a way
        // to get an old file.
        m->Save();

        m->Load();
        const PlayerData& now = m->ActivePlayerData;
        EXPECT_EQ(now.StoryVersionCode, c.expectedVersion);
        EXPECT_EQ(now.RankPoint, c.expectedRankPoint);
        EXPECT_EQ(now.StoryProgression, c.storyReset ? 0 : 12);
        EXPECT_EQ(now.QuestProgressList.empty(), c.storyReset);
        EXPECT_EQ(now.StageProgressList.empty(), c.storyReset);
        EXPECT_EQ(now.TutorialIdList.empty(), c.storyReset);
        // Money must come through every row, also those that reset the story.
        EXPECT_EQ(now.Money, 500);
        // Not written back at once: the file still holds the old version until the next save.
        EXPECT_EQ(FileRecord()->StoryVersionCode, c.version);
    }
    m->Save();
    // The 5 belongs to the last row of the table, whose record is still in memory. Had the version
    // 3 row come last, a migrated 4 would be written here.
    EXPECT_EQ(FileRecord()->StoryVersionCode, 5);
}

// --- Creation

TEST_F(DataManagerSave, WithoutASaveTheFirstAccessCreatesAndWritesOne) {
    // A marker: it disappears only if creating a save clears the preferences.
    eng::Prefs::SetInt("Language Button", 1);
    int notified = 0;
    // The listener is added in the callback because creation notifies during the first access;
    // added afterwards, it would miss the one call.
    DataManager* m = PlacedManager([&](DataManager& d) {
        d.OnDataUpdate.Add([&](PlayerData&) { ++notified; });
    });
    EXPECT_EQ(eng::Prefs::GetString("UniqueID"), "unique");
    EXPECT_FALSE(eng::Prefs::HasKey("Language Button"));  // the whole store was cleared first
    EXPECT_EQ(notified, 1);
    ASSERT_TRUE(FileRecord().has_value());
    EXPECT_EQ(FileRecord()->ToJson(), PlayerData().ToJson());
    EXPECT_TRUE(eng::Files::IsHidden(SavePath()));
    EXPECT_EQ(m->SaveDataFileName, "fixture-save.dat");
    // The preference reached its file at once, not only at quit.
    auto prefsText = eng::Files::ReadText(dataDir / "prefs.json");
    ASSERT_TRUE(prefsText.has_value());
    EXPECT_NE(prefsText->find("\"UniqueID\""), std::string::npos);
}

TEST_F(DataManagerSave, WithASaveTheFirstAccessLoadsIt) {
    // Marks a save as existing. Without the mark the manager would start a new record and set the
    // file aside, as a later test shows.
    ExpectASave();
    {
        PlayerData d;
        d.Money = 4242;
        ASSERT_TRUE(eng::Files::WriteBytes(SavePath(), DataManager::EncodeSave(d).value()));
    }
    eng::Prefs::SetInt("Language Button", 1);
    DataManager* m = Manager();
    EXPECT_EQ(m->ActivePlayerData.Money, 4242);
    // The marker survives: the preferences are cleared when a save is created, not when one is
    // loaded.
    EXPECT_TRUE(eng::Prefs::HasKey("Language Button"));
    EXPECT_TRUE(eng::Files::IsHidden(SavePath()));
}

// The number of units the record must own of one item at one level.
struct DeveloperUnits {
    int uniqueId;
    int level;
    int units;
};

TEST_F(DataManagerSave, TestingModeFillsANewSaveWithTheDeveloperRecord) {
    // The testing fields are set in the callback because the record is filled during the first
    // access; later changes would come too late.
    DataManager* m = PlacedManager([](DataManager& d) {
        d.TestingMode = true;
        d.TestingStory = 9;
        d.TestingRankPoint = 1500;
    });
    const PlayerData& r = m->ActivePlayerData;
    EXPECT_EQ(r.StoryProgression, 9);
    EXPECT_EQ(r.RankPoint, 1500);
    EXPECT_EQ(r.Money, 110000);
    // Units by unique id and level, summed over the rows of the developer table.
    const std::vector<DeveloperUnits> expected = {
        {20002, 1, 2}, {10006, 1, 1},  {10007, 1, 1},  {20001, 4, 3},  {20002, 4, 1}, {20002, 5, 4},
        {20004, 5, 5}, {20003, 5, 4},  {20005, 5, 2},  {60001, 1, 21}, {60002, 1, 12}, {50005, 1, 10},
        {30001, 1, 9}, {30002, 1, 12}, {60005, 1, 1},
    };
    int total = 0;
    for (const DeveloperUnits& u : expected) {
        SCOPED_TRACE(std::to_string(u.uniqueId) + " level " + std::to_string(u.level));
        EXPECT_EQ(r.GetItemOwn(u.uniqueId, u.level), u.units);
        total += u.units;
    }
    // The rows add up to 88, the same as the number of slots below, so the inventory holds nothing
    // beyond the table.
    EXPECT_EQ(total, 88);
    ASSERT_EQ(r.InventorySlotItemList.size(), 88u);
    // Both totals are 21 by coincidence. The rows with ids 20001 to 20005 give 2 + 3 + 1 + 4 + 5 +
    // 4 + 2, and ids 30001 and 30002 give 9 + 12.
    EXPECT_EQ(r.RuneAmount, 21);
    EXPECT_EQ(r.FamiliarAmount, 21);
    // In the table's order, one slot per unit, numbered from 1.
    const std::vector<int> firstIds = {20002, 20002, 10006, 10007, 20001, 20002, 20002, 20004};
    for (size_t i = 0; i < firstIds.size(); ++i) {
        EXPECT_EQ(r.InventorySlotItemList[i]->ItemInSlot->UniqueId, firstIds[i]) << "slot " << i;
        EXPECT_EQ(r.InventorySlotItemList[i]->SlotId, static_cast<int>(i) + 1);
    }
    // Slots 5 and 6 hold the same id, 20002, so only the level shows that the order between the
    // two rows was kept.
    EXPECT_EQ(r.InventorySlotItemList[5]->ItemInSlot->Level, 4);
    EXPECT_EQ(r.InventorySlotItemList[6]->ItemInSlot->Level, 5);
    EXPECT_EQ(r.InventorySlotItemList[87]->ItemInSlot->UniqueId, 60005);
    // The file holds the items too, so the record was filled before the new save was written.
    EXPECT_EQ(FileRecord()->InventorySlotItemList.size(), 88u);
}

TEST_F(DataManagerSave, WithoutTestingModeANewSaveIsEmpty) {
    // The values are not zero, so using them without TestingMode would show in the record.
    DataManager* m = PlacedManager([](DataManager& d) {
        d.TestingStory = 9;
        d.TestingRankPoint = 1500;
    });
    EXPECT_EQ(m->ActivePlayerData.Money, 0);
    EXPECT_EQ(m->ActivePlayerData.StoryProgression, 0);
    EXPECT_EQ(m->ActivePlayerData.RankPoint, 0);
    EXPECT_TRUE(m->ActivePlayerData.InventorySlotItemList.empty());
}

// --- Saves that cannot be used

struct BadSave {
    const char* what;
    // A function and not a value, so the bytes are made inside the loop, after the folder has been
    // emptied.
    std::function<std::optional<std::vector<uint8_t>>()> content;  // nullopt: no file at all
    // The exact reason the warning gives in parentheses.
    const char* why;
};

// Copies the characters without a terminating zero, so a test file is exactly as long as its text.
std::vector<uint8_t> Bytes(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

TEST_F(DataManagerSave, AnUnusableSaveIsKeptAsideAndANewOneStarted) {
    // Salt, vector and passwords must match the fixture's settings. Otherwise every row would
    // already fail at the outer layer and the deeper reasons would never be reached.
    const std::string salt = "FixtureSaltText!";
    const std::string iv = "FixtureVectorIV!";
    // Wraps any text in a valid outer layer. Encrypt returns Base64 while the file holds raw
    // bytes, hence the decoding.
    auto outerOf = [&](const std::string& betweenText) {
        return eng::Base64::Decode(eng::Cipher::Encrypt(betweenText, "FixtureOuterPwd", salt, iv).value()).value();
    };
    // The rows fail one stage deeper each time: no file, no bytes, outer layer, Base64, inner
    // layer, record. The garbage text is 32 bytes, two whole AES blocks, so its length alone does
    // not rule it out.
    const std::vector<BadSave> cases = {
        {"missing", [] { return std::nullopt; }, "it is missing"},
        {"empty", [] { return std::vector<uint8_t>{}; }, "the file is empty"},
        {"garbage", [] { return Bytes("definitely not a save, 32 bytes!"); }, "the outer layer does not decrypt"},
        {"inner layer not Base64", [&] { return outerOf("not base64 at all"); }, "the inner layer is not Base64"},
        {"inner layer of other passwords",
         [&] {
             // Everything around it is valid; only the inner password differs from the fixture's.
             const std::string a = eng::Cipher::Encrypt("{\"Money\":5}", "nope", salt, iv).value();
             return outerOf(eng::Base64::Encode(std::string_view(a)));
         },
         "the inner layer does not decrypt"},
        {"not a record",
         [&] {
             // Both layers are right and the text is valid JSON, but an array is not a record.
             const std::string a = eng::Cipher::Encrypt("[1, 2, 3]", "test", salt, iv).value();
             return outerOf(eng::Base64::Encode(std::string_view(a)));
         },
         "it does not hold a save record"},
    };
    for (const BadSave& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the previous row's manager, so the next Manager() call is a first access again.
        RestartRuntime();
        game::TestReset::All();
        std::error_code ec;
        // A .bad file left from the previous row would hold the plain name, and this row's file
        // would be kept as .bad.1 instead.
        for (const auto& entry : std::filesystem::directory_iterator(dataDir)) std::filesystem::remove(entry, ec);
        eng::Prefs::DeleteAll();
        ExpectASave();
        const std::optional<std::vector<uint8_t>> bad = c.content();
        if (bad) {
            ASSERT_TRUE(eng::Files::WriteBytes(SavePath(), *bad));
        }
        // Cleared last, so the warning found below comes from this row's load.
        log.Clear();

        DataManager* m = Manager();
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(log.ContainsSubstring(std::string("could not be loaded (") + c.why + ")")) << "warned";
        // A fresh record in a fresh, readable file.
        EXPECT_EQ(m->ActivePlayerData.ToJson(), PlayerData().ToJson());
        ASSERT_TRUE(FileRecord().has_value());
        EXPECT_EQ(eng::Prefs::GetString("UniqueID"), "unique");
        std::filesystem::path aside = SavePath();
        aside += ".bad";
        if (bad) {
            EXPECT_EQ(eng::Files::ReadBytes(aside), *bad) << "the bad file is kept as it was";
            // The live save is hidden, but the copy set aside is left visible.
            EXPECT_FALSE(eng::Files::IsHidden(aside));
        } else {
            EXPECT_FALSE(eng::Files::Exists(aside));
        }
    }
}

TEST_F(DataManagerSave, AKeptBadSaveIsNeverOverwrittenByALaterOne) {
    // Takes the first name the manager would use, so it has to move on to the numbered one.
    std::filesystem::path first = SavePath();
    first += ".bad";
    ASSERT_TRUE(eng::Files::WriteText(first, "older bad save"));
    ExpectASave();
    // 16 bytes make one whole AES block, so the text fails in decrypting the outer layer, the
    // reason the warning must name.
    ASSERT_TRUE(eng::Files::WriteText(SavePath(), "newer bad save!!"));
    Manager();
    std::filesystem::path second = SavePath();
    second += ".bad.1";
    EXPECT_EQ(eng::Files::ReadText(first), "older bad save");
    EXPECT_EQ(eng::Files::ReadText(second), "newer bad save!!");
    EXPECT_TRUE(log.Expect(eng::LogLevel::Warning,
                           "The save file could not be loaded (the outer layer does not decrypt); it was kept as "
                           "fixture-save.dat.bad.1. A new save was started."));
}

TEST_F(DataManagerSave, ASaveFoundWithoutItsPreferenceIsKeptBeforeANewOneIsMade) {
    PlayerData d;
    d.Money = 777;
    const std::vector<uint8_t> old = DataManager::EncodeSave(d).value();
    ASSERT_TRUE(eng::Files::WriteBytes(SavePath(), old));
    DataManager* m = Manager();  // no "UniqueID": a new save
    EXPECT_EQ(m->ActivePlayerData.Money, 0);
    // A readable save gets the ending .old, not .bad. Reading it back below shows that no progress
    // was lost.
    std::filesystem::path kept = SavePath();
    kept += ".old";
    EXPECT_EQ(eng::Files::ReadBytes(kept), old);
    EXPECT_EQ(DataManager::ReadSaveFile(kept)->Money, 777);
    EXPECT_TRUE(log.ContainsSubstring("a save file was found; it was kept as fixture-save.dat.old"));
}

TEST_F(DataManagerSave, AFailedWriteKeepsThePreviousSaveWholeAndHidden) {
    DataManager* m = Manager();
    m->ActivePlayerData.Money = 10;
    m->Save();
    m->ActivePlayerData.Money = 20;
    // Arms a failure for the next write, so it must come after the good save and directly before
    // the one meant to fail. Money then tells the two apart: 10 is the earlier save, 20 the lost
    // one.
    eng::Files::Testing::FailNextWriteAfter(100);
    m->Save();
    EXPECT_TRUE(log.ContainsSubstring("The save file could not be written; the previous save is kept"));
    EXPECT_TRUE(log.Expect(eng::LogLevel::Warning,
                           "Could not write " + SavePath().string() + ": No space left on device"));
    ASSERT_TRUE(FileRecord().has_value());
    EXPECT_EQ(FileRecord()->Money, 10);
    EXPECT_TRUE(eng::Files::IsHidden(SavePath()));
    // No temporary file is left next to it.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2);  // the save and the preferences
}

TEST_F(DataManagerSave, WithoutCipherSettingsNothingIsReadOrWritten) {
    // Five characters where the other settings have 16. It must be changed before the first
    // access, when the manager judges its settings.
    Settings::SetConfig("SaveSalt", "short");
    ExpectASave();
    ASSERT_TRUE(eng::Files::WriteText(SavePath(), "a save of other settings"));
    DataManager* m = Manager();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                             "The save cipher settings are missing or malformed; the game will not be saved"));
    // The game still gets a fresh record to play with, but only in memory.
    EXPECT_EQ(m->ActivePlayerData.ToJson(), PlayerData().ToJson());
    m->Save();
    EXPECT_EQ(eng::Files::ReadText(SavePath()), "a save of other settings");  // neither replaced nor moved
}

TEST_F(DataManagerSave, ASaveFileNameThatIsAPathIsRefused) {
    // From the data folder this name leads to its parent, the place checked below.
    Settings::SetConfig("SaveDataFileName", "../escape.dat");
    DataManager* m = Manager();
    EXPECT_TRUE(log.ContainsSubstring("is missing or not a plain file name"));
    m->Save();
    EXPECT_FALSE(eng::Files::Exists(dataDir.parent_path() / "escape.dat"));
    // An empty path is how the manager shows that it has no file to write.
    EXPECT_TRUE(m->SaveFilePath().empty());
}

// --- When the file is written

TEST_F(DataManagerSave, FocusLossAndPauseSaveButTheirReturnsDoNot) {
    DataManager* m = Manager();
    // Gives the first step a file to read its earlier value from.
    m->Save();
    struct Step {
        const char* what;
        std::function<void()> send;
        bool saves;
    };
    const std::vector<Step> steps = {
        {"focus lost", [] { eng::Application::SendFocus(false); }, true},
        {"focus back", [] { eng::Application::SendFocus(true); }, false},
        {"paused", [] { eng::Application::SendPause(true); }, true},
        {"resumed", [] { eng::Application::SendPause(false); }, false},
    };
    int money = 100;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Money rises in every step, so each has an unsaved change. Losing focus writes 101; on
        // its return 102 stays in memory and the file keeps 101. The pause writes 103, and after
        // resuming the file still holds that, not 104.
        const int before = FileRecord()->Money;
        m->ActivePlayerData.Money = ++money;
        s.send();
        EXPECT_EQ(FileRecord()->Money, s.saves ? money : before);
    }
}

TEST_F(DataManagerSave, PausingTwiceWritesTheSameContentTwice) {
    DataManager* m = Manager();
    m->ActivePlayerData = RichRecord();
    eng::Application::SendPause(true);
    const std::vector<uint8_t> first = FileBytes();
    // Deleted in between, so the second pause has to write the file itself. No frame runs between
    // the two, so the play time in the record stays the same and the bytes can match.
    ASSERT_TRUE(eng::Files::Delete(SavePath()));
    eng::Application::SendPause(true);
    EXPECT_EQ(FileBytes(), first);
}

TEST_F(DataManagerSave, DisablingRenumbersTheInventorySavesAndStopsThePlayTime) {
    DataManager* m = Manager();
    // Builds a slot with a chosen id, so the ids can start out of order and with gaps.
    auto slot = [](int id, int uniqueId) {
        auto s = std::make_shared<game::ItemSlot>();
        s->SlotId = id;
        s->ItemInSlot = game::CollectibleItem{uniqueId, game::CollectibleType::Rune, 1, 0};
        return s;
    };
    m->ActivePlayerData.AddItemToInventory(slot(7, 1), game::CollectibleType::Rune);
    m->ActivePlayerData.AddItemToInventory(slot(3, 2), game::CollectibleType::Rune);
    m->SetEnabled(false);
    const PlayerData saved = FileRecord().value();
    ASSERT_EQ(saved.InventorySlotItemList.size(), 2u);
    // The ids 7 and 3 have become 0 and 1. This numbering starts at 0, unlike the developer
    // record's slots, which start at 1.
    EXPECT_EQ(saved.InventorySlotItemList[0]->SlotId, 0);
    EXPECT_EQ(saved.InventorySlotItemList[1]->SlotId, 1);

    const float stopped = m->PlayTime;
    RunFor(0.5f);
    // Exact equality is right here: nothing may be added while the manager is disabled.
    EXPECT_EQ(m->PlayTime, stopped);
    m->SetEnabled(true);  // counts again, the current frame's time first
    RunFor(0.5f);
    // If it stopped at 0, about 0.5167 is expected: one frame of 1/60 s and then half a second.
    // The tolerance is far smaller than a frame, so losing or doubling that one would fail.
    EXPECT_NEAR(m->PlayTime, stopped + 1.0f / 60.0f + 0.5f, 1e-4f);
}

TEST_F(DataManagerSave, PlayTimeCountsRealTimeAlsoWhileTheGameIsStopped) {
    DataManager* m = Manager();
    const float start = m->ActivePlayerData.PlayTime;
    RunFor(1.0f);
    // The second of the two seconds runs with game time at a standstill. Counting scaled time
    // would end near start + 1.
    eng::Time::SetTimeScale(0.0f);
    RunFor(1.0f);
    EXPECT_NEAR(m->ActivePlayerData.PlayTime, start + 2.0f, 1e-3f);
    EXPECT_EQ(m->PlayTime, m->ActivePlayerData.PlayTime);
    // The time scale is global, so it is put back for whatever runs next.
    eng::Time::SetTimeScale(1.0f);
}

TEST_F(DataManagerSave, ALaterCopyNeitherReadsNorCreatesNorWritesTheSave) {
    DataManager* live = Manager();
    live->ActivePlayerData.Money = 55;
    live->Save();
    // With the file gone and a preference set as a marker, a copy that wrote a save or cleared the
    // preferences on creation would give itself away.
    ASSERT_TRUE(eng::Files::Delete(SavePath()));
    eng::Prefs::SetInt("Language Button", 2);
    log.Clear();

    eng::GameObject* copyHolder = MakeObject("Second DataManager");
    copyHolder->AddComponent<DataManager>();
    Step();  // the copy destroys itself at the end of the frame
    EXPECT_EQ(DataManager::Instance(), live);
    EXPECT_FALSE(eng::Files::Exists(SavePath()));  // no new save made or written by the copy
    EXPECT_TRUE(eng::Prefs::HasKey("Language Button"));
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
    EXPECT_EQ(live->ActivePlayerData.Money, 55);
}

TEST_F(DataManagerSave, NotifyDataUpdateHandsTheLiveRecordToItsListeners) {
    DataManager* m = Manager();
    PlayerData* seen = nullptr;
    m->OnDataUpdate.Add([&](PlayerData& d) { seen = &d; });
    m->NotifyDataUpdate();
    // Compares addresses, not contents: listeners must get the live record itself, and a copy with
    // equal values would fail.
    EXPECT_EQ(seen, &m->ActivePlayerData);
}

TEST_F(DataManagerSave, GameServiceEventsAreCountedOnlyWhileSignedIn) {
    DataManager* m = Manager();
    m->SendGoogleEvent("story-chapter-1");
    EXPECT_FALSE(eng::Files::Exists(eng::GameServices::EventsFilePath()));
    Settings::SetConfig("GameServicesSignedIn", true);
    m->SendGoogleEvent("story-chapter-1");
    m->SendGoogleEvent("story-chapter-1");
    // Two and not three: the event sent while signed out was dropped, not kept for later.
    EXPECT_EQ(eng::GameServices::EventCount("story-chapter-1"), 2);
}

}  // namespace
