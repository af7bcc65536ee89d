/*
 * Tests how expansion files are named, located and requested for download. Version and package
 * settings form a file name, a folder setting resolves to a directory, and a path comes back only
 * when a plain file of that name is there. A download request returns at once as a pending object,
 * and its answer arrives during a later Step, so those tests must step the runtime before reading
 * the result. Settings and ExpansionFiles both hold static state, which the fixture resets before
 * and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/platform/ExpansionFiles.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/ScriptedDownloader.h"

using namespace eng;

namespace {

class ExpansionFilesTest : public eng::testing::RuntimeFixture {
protected:
    ExpansionFilesTest() {
        Settings::Reset();
        ExpansionFiles::Reset();
    }
    ~ExpansionFilesTest() override {
        ExpansionFiles::Reset();
        Settings::Reset();
    }
    // The default place, used both to put files down and as the expected answer; it applies only
    // while no folder is configured.
    std::filesystem::path Folder() const { return dataDir / "expansion"; }
    void Put(const std::string& name) {
        Files::CreateDirectories(Folder());
        // A failed ASSERT leaves only this helper, not the calling test, which would carry on
        // without the file.
        ASSERT_TRUE(Files::WriteText(Folder() / name, "data"));
    }
};

// Names are built from the settings at the time of the call, so the new values show at once:
// version 12 turns "main.1.knight.obb" into "main.12.org.example.knight.obb".
TEST_F(ExpansionFilesTest, FilesAreNamedByKindVersionAndPackage) {
    EXPECT_EQ(ExpansionFiles::MainFileName(), "main.1.knight.obb");
    EXPECT_EQ(ExpansionFiles::PatchFileName(), "patch.1.knight.obb");
    Settings::SetConfig(ExpansionFiles::kVersionCodeKey, 12);
    Settings::SetConfig(ExpansionFiles::kPackageNameKey, "org.example.knight");
    EXPECT_EQ(ExpansionFiles::MainFileName(), "main.12.org.example.knight.obb");
    EXPECT_EQ(ExpansionFiles::PatchFileName(), "patch.12.org.example.knight.obb");
}

// The two files are looked up independently, and an empty path means the file is not there.
TEST_F(ExpansionFilesTest, FoundMissingAndPatchOnly) {
    struct Case {
        const char* what;
        bool main;
        bool patch;
    };
    const Case cases[] = {{"none", false, false}, {"main only", true, false}, {"patch only", false, true}, {"both", true, true}};
    for (const Case& c : cases) {
        // Without this, the main file of the second case would still be there in the "patch only"
        // case.
        std::filesystem::remove_all(Folder());
        if (c.main) Put("main.1.knight.obb");
        if (c.patch) Put("patch.1.knight.obb");
        EXPECT_EQ(ExpansionFiles::MainFilePath(), c.main ? Folder() / "main.1.knight.obb" : std::filesystem::path())
            << c.what;
        EXPECT_EQ(ExpansionFiles::PatchFilePath(), c.patch ? Folder() / "patch.1.knight.obb" : std::filesystem::path())
            << c.what;
    }
}

// The version in force is 1, so a file for version 2 is not taken as a substitute, and a directory
// does not count even with the right name.
TEST_F(ExpansionFilesTest, OnlyTheNamesOfThisVersionAndPlainFilesCount) {
    Put("main.2.knight.obb");  // another version's file
    std::filesystem::create_directories(Folder() / "patch.1.knight.obb");  // a folder of the name
    EXPECT_TRUE(ExpansionFiles::MainFilePath().empty());
    EXPECT_TRUE(ExpansionFiles::PatchFilePath().empty());
}

TEST_F(ExpansionFilesTest, TheFolderIsInTheDataFolderUnlessConfigured) {
    EXPECT_EQ(ExpansionFiles::ExpansionFolder(), Folder());
    EXPECT_TRUE(std::filesystem::is_directory(Folder()));  // made on first use

    // A relative setting is taken from the data folder, while the absolute path further down is
    // used as it stands.
    Settings::SetConfig(ExpansionFiles::kFolderKey, "obb/here");
    EXPECT_EQ(ExpansionFiles::ExpansionFolder(), dataDir / "obb" / "here");

    const std::filesystem::path elsewhere = dataDir / "elsewhere";
    Settings::SetConfig(ExpansionFiles::kFolderKey, elsewhere.string());
    EXPECT_EQ(ExpansionFiles::ExpansionFolder(), elsewhere);
    ASSERT_TRUE(Files::WriteText(elsewhere / "main.1.knight.obb", "data"));
    EXPECT_EQ(ExpansionFiles::MainFilePath(), elsewhere / "main.1.knight.obb");
}

TEST_F(ExpansionFilesTest, SettingsThatWouldLeaveTheFolderFindNothing) {
    // A good file is in place, so the empty answers below come from the refused settings and not
    // from a missing file.
    Put("main.1.knight.obb");
    // Slashes, spaces, an empty name, and dots that lead, trail or come in pairs are all refused,
    // although the single dots of "org.example.knight" are fine.
    const char* packages[] = {"../knight", "a/b", "", ".knight", "knight.", "a..b", "kn ight"};
    for (const char* p : packages) {
        Settings::SetConfig(ExpansionFiles::kPackageNameKey, p);
        EXPECT_EQ(ExpansionFiles::MainFileName(), "") << p;
        EXPECT_TRUE(ExpansionFiles::MainFilePath().empty()) << p;
    }
    Settings::SetConfig(ExpansionFiles::kPackageNameKey, "knight");
    // The package name is good again here, so version 0 alone causes the refusal.
    Settings::SetConfig(ExpansionFiles::kVersionCodeKey, 0);
    EXPECT_EQ(ExpansionFiles::MainFileName(), "");
    // Reported once, not at every poll.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    // The version is made valid again so that only the folder setting can be at fault from here
    // on.
    Settings::SetConfig(ExpansionFiles::kVersionCodeKey, 1);
    Settings::SetConfig(ExpansionFiles::kFolderKey, "../outside");
    EXPECT_FALSE(ExpansionFiles::ExpansionFolder().has_value());
    // This one starts inside but climbs out: "inside/.." is the data folder itself, and the second
    // ".." goes above it. A check of the first part alone would let it through.
    Settings::SetConfig(ExpansionFiles::kFolderKey, "inside/../../outside");
    EXPECT_FALSE(ExpansionFiles::ExpansionFolder().has_value());
    EXPECT_TRUE(ExpansionFiles::MainFilePath().empty());
    EXPECT_TRUE(log.Expect(LogLevel::Error,
                           "The setting ExpansionFolder leaves the data folder; the expansion files cannot be found"));
}

TEST_F(ExpansionFilesTest, NoStorageWhenTheFolderCannotBeMade) {
    // A plain file takes the folder's own path, so the directory cannot be created there.
    ASSERT_TRUE(Files::WriteText(Folder(), "a file where the folder should be"));
    EXPECT_FALSE(ExpansionFiles::ExpansionFolder().has_value());
    EXPECT_TRUE(ExpansionFiles::MainFilePath().empty());
}

// Fetch gives back a request even when no downloader is installed. Callers therefore learn of it
// the same way as any other outcome: pending first, then NotAvailable, which also counts as
// failed.
TEST_F(ExpansionFilesTest, TheDesktopHasNoDownloaderAndSaysSoOnALaterFrame) {
    EXPECT_FALSE(ExpansionFiles::downloaderAvailable());
    Step();
    std::shared_ptr<ExpansionFetchRequest> request = ExpansionFiles::Fetch();
    ASSERT_NE(request, nullptr);
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->result(), ExpansionFetchRequest::Result::Pending);
    Step();
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->failed());
    EXPECT_EQ(request->result(), ExpansionFetchRequest::Result::NotAvailable);
}

// Asks in its Update and notes the frame the answer came in.
class FetchingProbe : public Behaviour {
public:
    void Update() override {
        // The kept request makes the probe ask once only; a second Fetch would overwrite the frame
        // being measured.
        if (!request) {
            request = ExpansionFiles::Fetch();
            askedFrame = Time::frameCount();
            // The callback writes to this probe, so the probe has to live until the request
            // completes.
            request->OnCompleted([this](AsyncOperation&) { answeredFrame = Time::frameCount(); });
        }
    }
    std::shared_ptr<ExpansionFetchRequest> request;
    // -1 means not yet, for this field and the next.
    long long askedFrame = -1;
    long long answeredFrame = -1;
};

// If the first Step is frame N, the probe asks in N and must still read -1 after it; the second
// Step brings the answer in N + 1.
TEST_F(ExpansionFilesTest, AnAnswerNeverComesInTheFrameThatAsked) {
    auto* probe = MakeObject("Asker")->AddComponent<FetchingProbe>();
    Step();
    ASSERT_NE(probe->request, nullptr);
    EXPECT_EQ(probe->answeredFrame, -1);
    Step();
    EXPECT_EQ(probe->answeredFrame, probe->askedFrame + 1);
}

TEST_F(ExpansionFilesTest, AnInstalledDownloaderGetsTheKeyAndStartsAtOnce) {
    // The test keeps its own share of the downloader so it can read what was recorded and change
    // its behaviour between calls.
    auto downloader = std::make_shared<eng::testing::ScriptedDownloader>();
    ExpansionFiles::SetDownloader(downloader);
    EXPECT_TRUE(ExpansionFiles::downloaderAvailable());
    ExpansionFiles::SetPublicKey("QUJDRA==");
    EXPECT_EQ(downloader->publicKey, "QUJDRA==");

    std::shared_ptr<ExpansionFetchRequest> started = ExpansionFiles::Fetch();
    EXPECT_EQ(downloader->fetches, 1);  // the platform's flow starts now
    EXPECT_FALSE(started->isDone());    // its answer later
    // Changed before any Step, yet the first request still ends as Started: the outcome is settled
    // when Fetch is called, and only its delivery waits.
    downloader->starts = false;
    std::shared_ptr<ExpansionFetchRequest> refused = ExpansionFiles::Fetch();
    Step();
    EXPECT_EQ(started->result(), ExpansionFetchRequest::Result::Started);
    EXPECT_FALSE(started->failed());
    EXPECT_EQ(refused->result(), ExpansionFetchRequest::Result::Failed);
    EXPECT_TRUE(refused->failed());

    // Setting null takes the downloader away again.
    ExpansionFiles::SetDownloader(nullptr);
    EXPECT_FALSE(ExpansionFiles::downloaderAvailable());
}

}  // namespace
