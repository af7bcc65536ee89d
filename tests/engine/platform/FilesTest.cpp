/*
 * Exercises Files against a real temporary folder: whole-file reads and writes, replacement,
 * writes that break off, deletion, moves, folder creation and the hidden flag. A typical test
 * writes through Files, reads back through Files or plain system calls, and may use Listing to
 * prove that no stray temporary file is left. The Files::Testing switches are not tied to a
 * fixture object, so the fixture resets them before and after a test. FilesHiddenTest builds on
 * that fixture and runs its tests twice, once for each way of storing the flag.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "tests/engine/platform/TempDir.h"

namespace {
namespace fs = std::filesystem;
using eng::Files;

class FilesTest : public ::testing::Test {
protected:
    // A failure point or simulation left over from another test would change the results here, so
    // the switches are cleared on both sides of a test.
    void SetUp() override { Files::Testing::Reset(); }
    void TearDown() override { Files::Testing::Reset(); }

    // Everything in the folder, so leftover temporary files show up.
    std::vector<std::string> Listing() const {
        // Directory iteration has no defined order, so the names are sorted to let tests compare
        // against a fixed list. Only the top level is listed; what lies inside a subfolder does
        // not appear.
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempDir dir;
    eng::LogCapture log;  // keeps expected warnings off stderr
};

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST_F(FilesTest, BytesAndTextRoundTrip) {
    // The empty case must come back as a present but empty vector, not as "no value". The others
    // hold what a text-mode or zero-terminated path would spoil: zero bytes, CR and LF, and bytes
    // above 0x7F.
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        {0x00},
        {0x00, 0xFF, 0x0A, 0x0D, 0x00, 0x80},
        Bytes("Ksatria caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC"),
        std::vector<uint8_t>(200000, 0x5A),  // larger than one read buffer
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const fs::path file = dir / ("f" + std::to_string(i));
        ASSERT_TRUE(Files::WriteBytes(file, cases[i]));
        EXPECT_EQ(Files::ReadBytes(file), cases[i]);
    }
    // The length is given because the text holds a zero byte: 8 + 1 + 4 + 1 + 3 = 17. Without it
    // the string would end after 13 characters and the zero would go untested.
    const std::string text("line one\nline\0two", 17);
    ASSERT_TRUE(Files::WriteText(dir / "t.txt", text));
    EXPECT_EQ(Files::ReadText(dir / "t.txt"), text);
}

TEST_F(FilesTest, ReplacingAFileLeavesNoTailOfTheOldOneAndNoTemporaryFiles) {
    const fs::path file = dir / "save.dat";
    ASSERT_TRUE(Files::WriteText(file, "a much longer old content"));
    // The new content is shorter on purpose: overwriting in place without truncating would leave
    // the end of the old text behind "new".
    ASSERT_TRUE(Files::WriteText(file, "new"));
    EXPECT_EQ(Files::ReadText(file), "new");
    EXPECT_EQ(Listing(), std::vector<std::string>{"save.dat"});
}

TEST_F(FilesTest, ReadingWhatIsNotAReadableFileGivesNothing) {
    EXPECT_FALSE(Files::ReadBytes(dir / "missing").has_value());
    EXPECT_FALSE(Files::ReadText(dir / "missing").has_value());
    EXPECT_FALSE(Files::ReadBytes(dir.path()).has_value());  // a folder
}

// The old file must survive a write that breaks off part-way, at every point.
TEST_F(FilesTest, FailedWriteLeavesTheOldFileIntactAndRemovesTheTemporaryFile) {
    const fs::path file = dir / "save.dat";
    const std::string old = "old save content";
    const std::string replacement = "replacement that never lands";
    // The points cover nothing written, one byte, the middle, and the full 28 bytes. In the last
    // case the failure point lies at the very end of the content, and the write must still be
    // reported as failed.
    for (size_t failAfter : {size_t{0}, size_t{1}, size_t{10}, replacement.size()}) {
        SCOPED_TRACE(failAfter);
        // Written anew each round, so every failure point starts from the same known file. It also
        // shows that the previous round's failure does not spill into this write.
        ASSERT_TRUE(Files::WriteText(file, old));
        Files::Testing::FailNextWriteAfter(failAfter);
        EXPECT_FALSE(Files::WriteText(file, replacement));
        EXPECT_EQ(Files::ReadText(file), old);
        EXPECT_EQ(Listing(), std::vector<std::string>{"save.dat"});
    }
    // The failure point is used up by one write.
    EXPECT_TRUE(Files::WriteText(file, replacement));
    EXPECT_EQ(Files::ReadText(file), replacement);
}

TEST_F(FilesTest, FailedFirstWriteCreatesNothing) {
    // 4 is less than the 7 bytes of "content", so the write breaks off part-way with no old file
    // to fall back on.
    Files::Testing::FailNextWriteAfter(4);
    EXPECT_FALSE(Files::WriteText(dir / "new.dat", "content"));
    EXPECT_FALSE(Files::Exists(dir / "new.dat"));
    EXPECT_TRUE(Listing().empty());
}

// Real failures that permissions cannot hide (tests may run as root).
TEST_F(FilesTest, WriteFailsWhenTheParentIsARegularFile) {
    ASSERT_TRUE(Files::WriteText(dir / "plain", "I am a file"));
    // "plain" is a file, so no path can exist below it. The failure comes from the file system
    // itself, without the testing switch.
    EXPECT_FALSE(Files::WriteText(dir / "plain" / "save.dat", "x"));
    EXPECT_EQ(Files::ReadText(dir / "plain"), "I am a file");
    EXPECT_EQ(Listing(), std::vector<std::string>{"plain"});
}

TEST_F(FilesTest, WriteOverAFolderFailsAndLeavesItWithNoTemporaryFile) {
    // The inner folder shows that the contents survive too, not just a folder of the same name.
    ASSERT_TRUE(Files::CreateDirectories(dir / "save.dat" / "inner"));
    EXPECT_FALSE(Files::WriteText(dir / "save.dat", "x"));
    EXPECT_TRUE(fs::is_directory(dir / "save.dat" / "inner"));
    EXPECT_EQ(Listing(), std::vector<std::string>{"save.dat"});
}

TEST_F(FilesTest, ReplacementKeepsThePermissionBits) {
    const fs::path file = dir / "private.dat";
    ASSERT_TRUE(Files::WriteText(file, "a"));
    // 0600 is unlikely to be the default for a new file, so finding it after the second write
    // means the bits were carried over to the replacement.
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    ASSERT_TRUE(Files::WriteText(file, "b"));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // st_mode also holds the file type, so the mask keeps just the nine permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FilesTest, DeleteRemovesFilesOnlyAndIsQuietAboutMissingOnes) {
    const fs::path file = dir / "gone.dat";
    ASSERT_TRUE(Files::WriteText(file, "x"));
    EXPECT_TRUE(Files::Exists(file));
    EXPECT_TRUE(Files::Delete(file));
    EXPECT_FALSE(Files::Exists(file));
    // True means that no file is left at the path, not that something was removed, so callers may
    // delete without checking first.
    EXPECT_TRUE(Files::Delete(file));  // nothing there any more

    ASSERT_TRUE(Files::CreateDirectories(dir / "folder"));
    // The folder is empty, so a plain remove call could have succeeded. The refusal must come from
    // its being a folder.
    EXPECT_FALSE(Files::Delete(dir / "folder"));
    EXPECT_TRUE(Files::Exists(dir / "folder"));
}

TEST_F(FilesTest, MoveReplacesTheDestination) {
    ASSERT_TRUE(Files::WriteText(dir / "a", "from a"));
    ASSERT_TRUE(Files::WriteText(dir / "b", "old b"));
    EXPECT_TRUE(Files::Move(dir / "a", dir / "b"));
    EXPECT_FALSE(Files::Exists(dir / "a"));
    EXPECT_EQ(Files::ReadText(dir / "b"), "from a");
    // With no source the move fails, and it must not leave an empty destination behind.
    EXPECT_FALSE(Files::Move(dir / "missing", dir / "c"));
    EXPECT_FALSE(Files::Exists(dir / "c"));
}

TEST_F(FilesTest, CreateDirectoriesMakesNestedFoldersButNotOverAFile) {
    EXPECT_TRUE(Files::CreateDirectories(dir / "a" / "b" / "c"));
    EXPECT_TRUE(fs::is_directory(dir / "a" / "b" / "c"));
    EXPECT_TRUE(Files::CreateDirectories(dir / "a"));  // already there
    ASSERT_TRUE(Files::WriteText(dir / "file", "x"));
    // An existing folder counts as success, but an existing file of that name does not, whether it
    // is the last part of the path or a parent.
    EXPECT_FALSE(Files::CreateDirectories(dir / "file"));
    EXPECT_FALSE(Files::CreateDirectories(dir / "file" / "sub"));
}

// The hidden flag behaves the same with extended attributes and with the in-memory fallback.
class FilesHiddenTest : public FilesTest, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter is applied after the base set-up, because a Reset that ran later could undo
    // it. True selects the in-memory fallback, false leaves extended attributes in use.
    void SetUp() override {
        FilesTest::SetUp();
        Files::Testing::SimulateNoExtendedAttributes(GetParam());
    }
};

TEST_P(FilesHiddenTest, FlagSetsClearsAndIsFalseForMissingFiles) {
    const fs::path file = dir / "save.dat";
    ASSERT_TRUE(Files::WriteText(file, "x"));
    EXPECT_FALSE(Files::IsHidden(file));
    EXPECT_TRUE(Files::SetHidden(file, true));
    EXPECT_TRUE(Files::IsHidden(file));
    EXPECT_TRUE(Files::SetHidden(file, true));  // twice is fine
    EXPECT_TRUE(Files::IsHidden(file));
    EXPECT_TRUE(Files::SetHidden(file, false));
    EXPECT_FALSE(Files::IsHidden(file));
    EXPECT_TRUE(Files::SetHidden(file, false));  // clearing a clear flag is fine

    EXPECT_FALSE(Files::SetHidden(dir / "missing", true));
    EXPECT_FALSE(Files::IsHidden(dir / "missing"));
    // Setting a flag twice, clearing a clear one and asking about a missing file are ordinary
    // outcomes, so none of them may log anything.
    EXPECT_TRUE(log.entries().empty());
}

TEST_P(FilesHiddenTest, FlagFollowsTheFileNotThePath) {
    const fs::path file = dir / "save.dat";
    ASSERT_TRUE(Files::WriteText(file, "x"));
    ASSERT_TRUE(Files::SetHidden(file, true));

    // A replacement is a new file.
    ASSERT_TRUE(Files::WriteText(file, "y"));
    // The flag is not carried over on replacement, unlike the permission bits. A caller that wants
    // the file to stay hidden must set the flag again after each write.
    EXPECT_FALSE(Files::IsHidden(file));

    // A moved file keeps its flag, and the old path no longer reports one.
    ASSERT_TRUE(Files::SetHidden(file, true));
    ASSERT_TRUE(Files::Move(file, dir / "moved.dat"));
    EXPECT_TRUE(Files::IsHidden(dir / "moved.dat"));
    // A file is put back at the old path before asking. Without it IsHidden would be false just
    // because nothing is there, and a flag still remembered by path would go unnoticed.
    ASSERT_TRUE(Files::WriteText(file, "z"));
    EXPECT_FALSE(Files::IsHidden(file));

    // A deleted and re-created file starts visible.
    ASSERT_TRUE(Files::Delete(dir / "moved.dat"));
    // Same idea for deletion: a fallback that kept its entry for the path would wrongly report the
    // new file as hidden.
    ASSERT_TRUE(Files::WriteText(dir / "moved.dat", "again"));
    EXPECT_FALSE(Files::IsHidden(dir / "moved.dat"));
}

TEST_P(FilesHiddenTest, FlagIsTheNamedAttributeWhereTheFileSystemHasThem) {
    const fs::path file = dir / "save.dat";
    ASSERT_TRUE(Files::WriteText(file, "x"));
    ASSERT_TRUE(Files::SetHidden(file, true));
    // With a null buffer and size 0, getxattr returns the size of the value, or -1 if it cannot be
    // found. An attribute with an empty value therefore still counts as present.
    const bool attribute = ::getxattr(file.c_str(), "user.hidden", nullptr, 0) >= 0;
    const bool simulated = GetParam();
    if (simulated) {
        // In the simulated mode the flag may live in memory only, even if the file system could
        // have stored it.
        EXPECT_FALSE(attribute);
    } else if (::setxattr(file.c_str(), "user.probe", "1", 1, 0) == 0) {
        EXPECT_TRUE(attribute);  // the folder's file system has attributes, so they must be used
    }
}

// The name function turns false into "ExtendedAttribute" and true into "InMemory", so a failing
// test shows which storage it ran with.
INSTANTIATE_TEST_SUITE_P(Storage, FilesHiddenTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "InMemory" : "ExtendedAttribute"; });

}  // namespace
