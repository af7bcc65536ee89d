/*
 * Drives the static Prefs store against real files in a temporary directory and checks both what
 * reaches the disk and what comes back. The usual path is that Open binds the store to a path, the
 * setters change memory, Save or Close writes a JSON object, and a second Open reads it again. The
 * state of Prefs and of the Files test hooks outlives a single test, so the fixture resets both
 * before and after each one. A captured log lets the tests check the warnings beside the values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "tests/engine/platform/TempDir.h"

namespace {
namespace fs = std::filesystem;
using eng::Files;
using eng::LogLevel;
using eng::Prefs;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hooks are reset before Close, because Close may still write values left pending by
        // an earlier test.
        Files::Testing::Reset();
        Prefs::Close();
        file = dir / "prefs.json";
    }
    // Runs before the members are destroyed, so the temporary directory still exists if Close has
    // values to write.
    void TearDown() override {
        Prefs::Close();
        Files::Testing::Reset();
    }
    // Close empties the memory as well as writing it, so whatever a test reads after this call
    // came from the file.
    void Restart() {
        Prefs::Close();
        // A failed ASSERT leaves only this helper; the calling test carries on after it.
        ASSERT_TRUE(Prefs::Open(file));
    }

    test::TempDir dir;
    fs::path file;
    eng::LogCapture log;
};

TEST_F(PrefsTest, ValuesSurviveARestart) {
    ASSERT_TRUE(Prefs::Open(file));
    Prefs::SetInt("Level", -42);
    // A float cannot hold 2147483647 exactly, so a store that passed ints through float would fail
    // here.
    Prefs::SetInt("Max", std::numeric_limits<int>::max());
    // 0.1 has no exact binary form, so the file must carry enough digits to read back the very
    // same float.
    Prefs::SetFloat("Volume", 0.1f);
    // Must be written as a number with a fraction part. A bare 1 would come back as an int, and
    // GetFloat would then give its default of 7.
    Prefs::SetFloat("Whole", 1.0f);
    Prefs::SetString("UniqueID", "unique");
    Prefs::SetString("Empty", "");
    // The two escaped bytes are one UTF-8 character; the quotes and the newline need JSON escapes
    // to survive the file.
    Prefs::SetString("Name", "Ksatria caf\xC3\xA9 \"quoted\"\n");
    Restart();
    EXPECT_EQ(Prefs::GetInt("Level"), -42);
    EXPECT_EQ(Prefs::GetInt("Max"), std::numeric_limits<int>::max());
    EXPECT_EQ(Prefs::GetFloat("Volume"), 0.1f);  // bit-exact
    EXPECT_EQ(Prefs::GetFloat("Whole", 7.0f), 1.0f);
    EXPECT_EQ(Prefs::GetInt("Whole", 7), 7);  // stays a float across the file
    EXPECT_EQ(Prefs::GetString("UniqueID"), "unique");
    EXPECT_TRUE(Prefs::HasKey("Empty"));
    // The default "x" tells a stored empty string from a missing key.
    EXPECT_EQ(Prefs::GetString("Empty", "x"), "");
    EXPECT_EQ(Prefs::GetString("Name"), "Ksatria caf\xC3\xA9 \"quoted\"\n");
}

// Types are strict: an int is not widened to a float, and the text "5" is not parsed as a number.
// The defaults differ from the stored values so that a conversion would show.
TEST_F(PrefsTest, GetOfAnotherTypeGivesTheDefault) {
    Prefs::SetInt("i", 5);
    Prefs::SetFloat("f", 2.5f);
    Prefs::SetString("s", "5");
    EXPECT_EQ(Prefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetString("i", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("f", -1), -1);
    EXPECT_EQ(Prefs::GetString("f", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("s", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("s", -1.0f), -1.0f);
    // With no default given, a missing key reads as zero or as an empty string.
    EXPECT_EQ(Prefs::GetInt("missing"), 0);
    EXPECT_EQ(Prefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(Prefs::GetString("missing"), "");
    // Setting another type replaces the value.
    Prefs::SetString("i", "now text");
    EXPECT_EQ(Prefs::GetInt("i", -1), -1);
    EXPECT_EQ(Prefs::GetString("i"), "now text");
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllAreSavedToo) {
    ASSERT_TRUE(Prefs::Open(file));
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::DeleteKey("a");
    // Deleting a key that does not exist is harmless and leaves the others alone.
    Prefs::DeleteKey("never there");
    EXPECT_FALSE(Prefs::HasKey("a"));
    Restart();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("b"), 2);

    // At this point b is on disk. The later save must replace the whole file, since merging into
    // the old contents would bring b back.
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("b"));
    Prefs::SetString("UniqueID", "unique");  // as a new save does right after
    Restart();
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_EQ(Prefs::GetString("UniqueID"), "unique");
}

TEST_F(PrefsTest, WritesStayInMemoryUntilSaveOrClose) {
    ASSERT_TRUE(Prefs::Open(file));
    Prefs::SetInt("a", 1);
    EXPECT_FALSE(Files::Exists(file));
    EXPECT_TRUE(Prefs::Save());
    // A snapshot of the file with a = 1, compared again after the next set to show that the set
    // alone does not touch the disk.
    auto saved = Files::ReadText(file);
    Prefs::SetInt("a", 2);
    EXPECT_EQ(Files::ReadText(file), saved);
    Prefs::Close();
    // Parsed directly rather than through Prefs, so this checks the file itself and not the memory
    // of the store.
    auto json = nlohmann::json::parse(*Files::ReadText(file));
    EXPECT_EQ(json["a"], 2);
}

// The way a number is written decides its type: 3 loads as an int, while 2.0 loads as a float
// although it is whole.
TEST_F(PrefsTest, FileIsAPlainJsonObjectTypedByItsNumbers) {
    ASSERT_TRUE(Files::WriteText(file, R"({"Level": 3, "Volume": 0.75, "Whole": 2.0, "UniqueID": "unique"})"));
    ASSERT_TRUE(Prefs::Open(file));
    EXPECT_EQ(Prefs::GetInt("Level"), 3);
    EXPECT_EQ(Prefs::GetFloat("Volume"), 0.75f);
    EXPECT_EQ(Prefs::GetFloat("Whole"), 2.0f);
    EXPECT_EQ(Prefs::GetInt("Whole", -1), -1);
    EXPECT_EQ(Prefs::GetString("UniqueID"), "unique");

    // Saving straight after loading must keep the types too; if 2.0 went out as 2, the next run
    // would read an int.
    EXPECT_TRUE(Prefs::Save());
    auto json = nlohmann::json::parse(*Files::ReadText(file));
    EXPECT_TRUE(json["Level"].is_number_integer());
    EXPECT_TRUE(json["Volume"].is_number_float());
    EXPECT_TRUE(json["Whole"].is_number_float());
    EXPECT_TRUE(json["UniqueID"].is_string());
}

TEST_F(PrefsTest, ValuesOfOtherKindsAreSkippedWithAWarning) {
    // 5000000000 is a valid JSON integer but lies above the int maximum of 2147483647, so it is
    // skipped like the kinds that have no getter.
    ASSERT_TRUE(Files::WriteText(file, R"({"ok": 1, "flag": true, "big": 5000000000, "list": [1], "none": null})"));
    ASSERT_TRUE(Prefs::Open(file));
    EXPECT_EQ(Prefs::GetInt("ok"), 1);
    for (const char* key : {"flag", "big", "list", "none"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;
    // One warning for each skipped key. Open still succeeds, and the good key beside them is kept.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
}

TEST_F(PrefsTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // In order: an object cut short, two valid JSON values that are not objects, an empty file,
    // and an object whose string holds a byte that is not valid UTF-8.
    const std::vector<std::string> corrupt = {"{\"a\": 1", "[1, 2]", "\"text\"", "", "{\"a\": \"\xFF\"}"};
    for (size_t i = 0; i < corrupt.size(); ++i) {
        SCOPED_TRACE(i);
        log.Clear();
        // Each round starts with an empty folder. A .bad file from the round before would push
        // this one to a numbered name and fail the check on prefs.json.bad.
        fs::remove_all(dir.path() / "sub");
        const fs::path f = dir / "sub" / "prefs.json";
        ASSERT_TRUE(Files::CreateDirectories(f.parent_path()));
        ASSERT_TRUE(Files::WriteText(f, corrupt[i]));

        // False reports the bad file, yet the store is still bound to this path: the SetInt and
        // Close further down write there.
        EXPECT_FALSE(Prefs::Open(f));
        EXPECT_FALSE(Prefs::HasKey("a"));
        EXPECT_EQ(Files::ReadText(dir / "sub" / "prefs.json.bad"), corrupt[i]);  // kept, not deleted
        EXPECT_FALSE(Files::Exists(f));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.ContainsSubstring("unreadable"));

        // The store is usable and writes a good file again.
        Prefs::SetInt("a", 7);
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(f));
        EXPECT_EQ(Prefs::GetInt("a"), 7);
        // Closed here so that the store is not still bound to this file when the next round
        // removes its folder.
        Prefs::Close();
    }
}

TEST_F(PrefsTest, ASecondBadFileDoesNotReplaceTheFirst) {
    ASSERT_TRUE(Files::WriteText(file, "first bad"));
    EXPECT_FALSE(Prefs::Open(file));
    Prefs::Close();
    ASSERT_TRUE(Files::WriteText(file, "second bad"));
    EXPECT_FALSE(Prefs::Open(file));
    // The plain .bad name is taken by the first file, so the second gets .bad.1 and neither text
    // is lost.
    EXPECT_EQ(Files::ReadText(dir / "prefs.json.bad"), "first bad");
    EXPECT_EQ(Files::ReadText(dir / "prefs.json.bad.1"), "second bad");
}

TEST_F(PrefsTest, FailedSaveKeepsTheOldFileAndSaysSo) {
    ASSERT_TRUE(Prefs::Open(file));
    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetInt("a", 2);
    // The hook fails one write only: the Save below returns false, while the later write in Close
    // goes through.
    Files::Testing::FailNextWriteAfter(2);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_TRUE(log.ContainsSubstring("Could not save preferences"));
    EXPECT_EQ(nlohmann::json::parse(*Files::ReadText(file))["a"], 1);  // the last good save
    Prefs::Close();  // still unsaved, so Close writes it
    ASSERT_TRUE(Prefs::Open(file));
    EXPECT_EQ(Prefs::GetInt("a"), 2);
}

TEST_F(PrefsTest, WithoutAFileTheStoreLivesInMemory) {
    EXPECT_FALSE(Prefs::IsOpen());
    // The getters and setters need no open file; only Save reports that there is nowhere to write.
    Prefs::SetInt("a", 3);
    EXPECT_EQ(Prefs::GetInt("a"), 3);
    EXPECT_FALSE(Prefs::Save());
    Prefs::Close();
    // Close drops the values even when no file could take them, so nothing leaks into the next
    // store.
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST_F(PrefsTest, OpeningAnotherFileSavesTheFirst) {
    ASSERT_TRUE(Prefs::Open(dir / "one.json"));
    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Prefs::Open(dir / "two.json"));
    // The values of the first file are not carried over into the second.
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::FilePath(), dir / "two.json");
    // Nothing saved one.json explicitly, so finding a = 1 in it proves that opening two.json wrote
    // it first.
    ASSERT_TRUE(Prefs::Open(dir / "one.json"));
    EXPECT_EQ(Prefs::GetInt("a"), 1);
}

TEST_F(PrefsTest, NonFiniteFloatsAreRefused) {
    Prefs::SetFloat("f", 1.5f);
    Prefs::SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    Prefs::SetFloat("f", std::numeric_limits<float>::infinity());
    EXPECT_EQ(Prefs::GetFloat("f"), 1.5f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

}  // namespace
