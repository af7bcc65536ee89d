/*
 * Drives an ExpansionFileHandler frame by frame against real files in the data folder, and checks
 * its state, the window it opens and how often its two events fire. With no downloader installed
 * the handler completes at creation; after OnADevice a missing needed file leads to a question,
 * and Ok leads to a fetch. The fetch itself delivers nothing here, so a test plays the delivery by
 * writing a file with Put and stepping a frame. Settings, language and downloader are static
 * state, which is why the fixture resets them before and after each test and why they must be set
 * up before Handler is called.
 */
#include <gtest/gtest.h>

#include "tests/support/ScriptedDownloader.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/ExpansionFiles.h"
#include "engine/platform/Files.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Settings.h"
#include "game/core/ExpansionFileHandler.h"
#include "tests/game/audio_ui/ModalWindowFixture.h"

namespace {

using eng::ExpansionFiles;
using eng::Settings;
using game::ExpansionFileHandler;
using State = game::ExpansionFileHandler::State;

constexpr const char* kKey = "TWFueSBoYW5kcyBtYWtlIGxpZ2h0IHdvcmsu";

// The download question goes through the title screen's window service.
class ExpansionFileHandlerTest : public game::testing::ModalWindowFixture {
protected:
    // The key goes in after the resets, so a test starts with a well-formed key unless it sets
    // another before calling Handler.
    ExpansionFileHandlerTest() {
        Settings::Reset();
        ExpansionFiles::Reset();
        eng::Localization::Reset();
        Settings::SetConfig(ExpansionFileHandler::kPublicKeyKey, kKey);
    }
    ~ExpansionFileHandlerTest() override {
        ExpansionFiles::Reset();
        eng::Localization::Reset();
        Settings::Reset();
    }

    // The pointer is shared: the test keeps its own hold on the downloader to read the fetch count
    // and the key it was given, and to switch its answer. Each call installs a new object, so the
    // counts start over.
    void OnADevice() {
        device = std::make_shared<eng::testing::ScriptedDownloader>();
        ExpansionFiles::SetDownloader(device);
    }
    // Put("main") writes main.1.knight.obb. The folder is made each time because some tests remove
    // it. A failed ASSERT leaves only this helper, not the calling test.
    void Put(const std::string& kind) {
        const std::filesystem::path folder = dataDir / "expansion";
        eng::Files::CreateDirectories(folder);
        ASSERT_TRUE(eng::Files::WriteText(folder / (kind + ".1.knight.obb"), "data"));
    }
    // Authored values are set before its creation step runs, as a scene sets them.
    ExpansionFileHandler* Handler(bool checkPatch = false, bool debugMode = false) {
        eng::GameObject* holder = MakeObject("Expansion Files");
        // While the holder is inactive, AddComponent does not run the creation step. The handler
        // can complete within that step, and a listener attached afterwards would miss the event.
        holder->SetActive(false);
        auto* h = holder->AddComponent<ExpansionFileHandler>();
        h->CheckPatch = checkPatch;
        h->DebugMode = debugMode;
        // Both listeners count into the fixture, so the totals run on over several handlers in one
        // test unless they are set back.
        h->OnDownloadComplete.AddListener([this] { ++completions; });
        h->OnDownloadStart.AddListener([this] { ++starts; });
        // The creation step runs inside this call, so on return the handler has already completed,
        // asked its question or skipped the check.
        holder->SetActive(true);
        return h;
    }
    // The "Ok" of the open question.
    void PressOk() {
        // Stops here when no window is open, as the next line would go through a null pointer.
        ASSERT_NE(Top(), nullptr);
        Top()->Button1->onClick.Invoke();
    }
    size_t Windows() const { return manager->ActiveModalWindowStack.size(); }
    void CloseWindows() {
        while (Top()) manager->RemoveModalWindow(*Top());
    }

    // Null until OnADevice is called; a test without a downloader must not read it.
    std::shared_ptr<eng::testing::ScriptedDownloader> device;
    int completions = 0;
    int starts = 0;
};

// The patch is asked for and neither file is on disk, yet both are reported as present: without a
// downloader there is nothing to wait for.
TEST_F(ExpansionFileHandlerTest, WithoutADownloaderItCompletesAtCreationOnce) {
    ExpansionFileHandler* h = Handler(true);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(h->state(), State::Complete);
    EXPECT_TRUE(h->mainExist());
    EXPECT_TRUE(h->patchExist());
    // Half a second of further frames shows that the per-frame check does not raise the event a
    // second time.
    RunFor(0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Windows(), 0u);
}

TEST_F(ExpansionFileHandlerTest, FilesPresentAtCreationCompleteWithoutAWindow) {
    struct Case {
        const char* what;
        bool checkPatch;
        bool main;
        bool patch;
        bool completeAtOnce;
    };
    // The main file is needed in every row, the patch only when checkPatch is set. So the fifth
    // row, with the patch alone and checkPatch false, still has to ask.
    const Case cases[] = {
        {"main, patch not needed", false, true, false, true},
        {"main and patch, patch needed", true, true, true, true},
        {"main only, patch needed", true, true, false, false},
        {"patch only, patch needed", true, false, true, false},
        {"patch only, patch not needed", false, false, true, false},
        {"nothing", false, false, false, false},
    };
    for (const Case& c : cases) {
        // Each row needs a clean start. The patch file left by the second row would let the third
        // complete at once, and a window left open by the third would make the fourth count two.
        ExpansionFiles::Reset();
        CloseWindows();
        completions = 0;
        std::filesystem::remove_all(dataDir / "expansion");
        OnADevice();
        if (c.main) Put("main");
        if (c.patch) Put("patch");

        ExpansionFileHandler* h = Handler(c.checkPatch);
        EXPECT_EQ(completions, c.completeAtOnce ? 1 : 0) << c.what;
        EXPECT_EQ(Windows(), c.completeAtOnce ? 0u : 1u) << c.what;
        EXPECT_EQ(h->state(), c.completeAtOnce ? State::Complete : State::WaitingForPlayer) << c.what;
        // Destroyed at once because no frame is stepped between rows, which a plain Destroy would
        // need.
        eng::DestroyImmediate(&h->gameObject());
    }
}

// The texts are compared whole, so rewording the question means changing this test too.
TEST_F(ExpansionFileHandlerTest, TheQuestionIsAnOkWindowWithBlackoutAndSound) {
    OnADevice();
    Handler();
    ASSERT_EQ(Windows(), 1u);
    EXPECT_EQ(Top()->TitleText->text(), "Download Required");
    EXPECT_EQ(Top()->DescText->text(), "Asset data not found. Download required to continue.");
    EXPECT_TRUE(blackPanel->gameObject().activeSelf());
    EXPECT_TRUE(Top()->Button1->gameObject().activeSelf());
    EXPECT_FALSE(Top()->Button2->gameObject().activeSelf());  // "Ok" alone
}

TEST_F(ExpansionFileHandlerTest, TheQuestionIsInIndonesianWhenThatIsTheLanguage) {
    // Must come before Handler, since the window is opened with its text during the creation step.
    eng::Localization::SetLanguage("Indonesian");
    OnADevice();
    Handler();
    ASSERT_EQ(Windows(), 1u);
    EXPECT_EQ(Top()->TitleText->text(), "File Tidak Ditemukan");
    EXPECT_EQ(Top()->DescText->text(), "File aset tidak ditemukan. Pengunduhan file diperlukan untuk melanjutkan.");
}

TEST_F(ExpansionFileHandlerTest, AMissingPatchIsWaitedForAndCompletesOnceOnTheNextFrame) {
    OnADevice();
    Put("main");
    ExpansionFileHandler* h = Handler(true);
    ASSERT_EQ(Windows(), 1u);
    RunFor(0.2f);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(h->mainExist());  // marked at the first frame
    EXPECT_FALSE(h->patchExist());

    Put("patch");
    // Writing the file changes nothing by itself; the handler looks again only when a frame runs,
    // so the count is still 0 here and 1 after the Step.
    EXPECT_EQ(completions, 0);
    Step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(h->state(), State::Complete);
    RunFor(0.5f);
    EXPECT_EQ(completions, 1);
}

TEST_F(ExpansionFileHandlerTest, AMainFileArrivingLaterCompletesOnce) {
    OnADevice();
    ExpansionFileHandler* h = Handler();
    RunFor(0.1f);
    EXPECT_EQ(completions, 0);
    Put("patch");  // not the one it needs
    Step();
    EXPECT_EQ(completions, 0);
    Put("main");
    Step();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(h->mainExist());
    // The patch is on disk by now, but it is not marked because this handler was not told to check
    // for it.
    EXPECT_FALSE(h->patchExist());
    RunFor(0.2f);
    EXPECT_EQ(completions, 1);
}

TEST_F(ExpansionFileHandlerTest, DebugModeShowsNothingAndRaisesNothing) {
    OnADevice();
    ExpansionFileHandler* h = Handler(true, true);
    EXPECT_EQ(h->state(), State::Skipped);
    // Even with both files in place a skipped handler does not complete, so it is not watching the
    // folder.
    Put("main");
    Put("patch");
    RunFor(0.2f);
    EXPECT_EQ(Windows(), 0u);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(device->fetches, 0);
}

TEST_F(ExpansionFileHandlerTest, DebugModeWithoutADownloaderRaisesNothingEither) {
    // Without a downloader a handler normally completes at creation; debug mode takes precedence
    // over that.
    Handler(false, true);
    RunFor(0.1f);
    EXPECT_EQ(completions, 0);
}

TEST_F(ExpansionFileHandlerTest, OkStartsTheDownloadAndAnnouncesItOnceItRuns) {
    OnADevice();
    ExpansionFileHandler* h = Handler();
    EXPECT_EQ(h->state(), State::WaitingForPlayer);
    PressOk();
    EXPECT_EQ(device->fetches, 1);
    EXPECT_TRUE(h->downloading());
    EXPECT_EQ(h->state(), State::Downloading);
    EXPECT_EQ(starts, 0);  // the platform answers on a later frame
    Step();
    EXPECT_EQ(starts, 1);
    RunFor(0.2f);
    EXPECT_EQ(starts, 1);
    // A running download is not a completion. Only the file's presence on disk counts, as the Put
    // below shows.
    EXPECT_EQ(completions, 0);

    Put("main");  // the platform's flow delivers
    Step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(h->state(), State::Complete);
}

TEST_F(ExpansionFileHandlerTest, AFetchThatCannotStartIsNotAnnouncedAndCanBeRetried) {
    OnADevice();
    // Makes the scripted fetch answer that it could not start. It has to be set before Ok is
    // pressed.
    device->starts = false;
    ExpansionFileHandler* h = Handler();
    PressOk();
    Step();
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(h->downloading());
    // The refusal does not end the watch: the handler keeps looking for files, and a retry is
    // possible.
    EXPECT_EQ(h->state(), State::WaitingForFiles);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "The expansion file download could not be started"));

    device->starts = true;
    h->ShowDownload();  // the retry button
    // The refused attempt is counted as well, so the retry is number two.
    EXPECT_EQ(device->fetches, 2);
    EXPECT_EQ(h->state(), State::Downloading);
    Step();
    EXPECT_EQ(starts, 0);  // a retry fetches again, nothing more
    Put("main");
    Step();
    EXPECT_EQ(completions, 1);
}

TEST_F(ExpansionFileHandlerTest, OnTheDesktopARetryReportsNotAvailableOnALaterFrame) {
    ExpansionFileHandler* h = Handler();
    ASSERT_EQ(h->state(), State::Complete);
    h->ShowDownload();
    // Checked before the Step to show that the answer is not given inside the call to
    // ShowDownload.
    EXPECT_FALSE(log.ContainsSubstring("cannot be downloaded"));
    Step();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "The expansion files cannot be downloaded on this device"));
    EXPECT_EQ(h->state(), State::Complete);
    EXPECT_EQ(completions, 1);
}

TEST_F(ExpansionFileHandlerTest, WithoutStorageItLogsAsksAndStillWatches) {
    OnADevice();
    const std::filesystem::path folder = dataDir / "expansion";
    // A plain file takes the folder's path, so the folder cannot be used and the handler reports
    // missing storage. It must be deleted before Put can create the folder.
    ASSERT_TRUE(eng::Files::WriteText(folder, "a file where the folder should be"));
    ExpansionFileHandler* h = Handler();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "External storage is not available!"));
    ASSERT_EQ(Windows(), 1u);
    EXPECT_EQ(Top()->TitleText->text(), "Download Required");
    EXPECT_EQ(h->state(), State::WaitingForPlayer);
    RunFor(0.2f);
    EXPECT_EQ(completions, 0);

    PressOk();
    EXPECT_EQ(device->fetches, 1);
    Step();
    EXPECT_EQ(starts, 1);

    // The storage comes back with the files on it.
    ASSERT_TRUE(eng::Files::Delete(folder));
    Put("main");
    Step();
    EXPECT_EQ(completions, 1);
    RunFor(0.2f);
    EXPECT_EQ(completions, 1);
}

TEST_F(ExpansionFileHandlerTest, ThePublicKeyIsHandedOverAndNeverLogged) {
    OnADevice();
    Handler();
    EXPECT_EQ(device->publicKey, kKey);
    EXPECT_FALSE(log.ContainsSubstring(kKey));
}

TEST_F(ExpansionFileHandlerTest, AMissingOrMalformedKeyIsReportedWithoutItsText) {
    for (const char* bad : {"", "not base64!"}) {
        // Without this the error logged in the first round would satisfy the check in the second.
        log.Clear();
        CloseWindows();
        ExpansionFiles::Reset();
        OnADevice();
        Settings::SetConfig(ExpansionFileHandler::kPublicKeyKey, bad);
        Handler();
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                                 "The setting ExpansionPublicKey is missing or not Base64; the expansion downloader has "
                                 "no public key"))
            << bad;
        // A malformed key is not passed on; the downloader is left with an empty one.
        EXPECT_EQ(device->publicKey, "") << bad;
        // An empty substring is found in any text, so the check means something only for a value
        // with characters in it.
        if (*bad) {
            EXPECT_FALSE(log.ContainsSubstring(bad));
        }
    }
}

TEST_F(ExpansionFileHandlerTest, WithoutAWindowServiceItWarnsAndStillWatches) {
    // Removed before the handler is made, so its creation step finds no service to ask through.
    eng::DestroyImmediate(&manager->gameObject());
    OnADevice();
    ExpansionFileHandler* h = Handler();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "ExpansionFileHandler: no modal window service; the download question was not shown"));
    // With no question to answer there is no waiting for the player; the handler goes straight to
    // watching for files.
    EXPECT_EQ(h->state(), State::WaitingForFiles);
    Put("main");
    Step();
    EXPECT_EQ(completions, 1);
}

TEST_F(ExpansionFileHandlerTest, OkAfterTheHandlerIsGoneDoesNothing) {
    OnADevice();
    ExpansionFileHandler* h = Handler();
    eng::Destroy(&h->gameObject());
    // Destroy takes effect with the frame. The window outlives the handler, so its Ok callback is
    // still there to press and must not reach the destroyed object.
    Step();
    PressOk();
    EXPECT_EQ(device->fetches, 0);
}

}  // namespace
