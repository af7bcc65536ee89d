#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"
#include "game/audio_ui/AudioManager.h"
#include "game/story/VideoHandler.h"
#include "tests/game/audio_ui/AudioFixture.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

// Frames of 0.1 s. Videos are stand-ins whose sidecar gives the length; the music bundle is
// the fixture's "bgm" ("Battle" and "Calm").
constexpr float kFrame = 0.1f;

class VideoHandlerTest : public AudioFixture {
protected:
    VideoHandlerTest() {
        root_ = dataDir / "video_content";
        fs::create_directories(root_ / "StreamingAssets" / "bgm");
        // The music bundle is looked up under the content root as well, so its clip list has to
        // move along with it.
        fs::copy_file(ContentDir() / "StreamingAssets" / "bgm" / "clips.json", root_ / "StreamingAssets" / "bgm" / "clips.json");
        eng::Application::SetContentRoot(root_);
        eng::Screen::Reset();
    }
    // Runs before the base destructors, so the content root no longer points into the temp folder
    // by the time that folder is removed.
    ~VideoHandlerTest() override { eng::Application::SetContentRoot(ContentDir()); }

    void Video(const std::string& name, double length) {
        const fs::path file = root_ / "StreamingAssets" / (name + ".mp4");
        std::ofstream(file, std::ios::binary) << "stand-in";
        // The suffix is appended, not swapped: "AS - 01" gives "AS - 01.mp4" and "AS -
        // 01.mp4.json".
        std::ofstream(fs::path(file) += ".json", std::ios::binary) << "{\"length\": " << length << "}";
    }

    // The handler as the title scene places it.
    VideoHandler* Handler() {
        eng::GameObject* holder = MakeObject("VideoHandler");
        // The holder stays inactive until every field is wired, so the handler finds its canvas,
        // panels and player when line-up ends with SetActive(true).
        holder->SetActive(false);
        holder->AddComponent<eng::AudioSource>()->playOnAwake = false;
        handler = holder->AddComponent<VideoHandler>();
        player = Child(*holder, "Player")->AddComponent<eng::VideoPlayer>();
        player->playOnAwake = false;
        eng::GameObject* canvasObject = Child(*holder, "Render Canvas");
        handler->RenderCanvas = canvasObject->AddComponent<eng::Canvas>();
        handler->VideoRender = Child(*canvasObject, "Video Render");
        handler->BackPanel = Child(*canvasObject, "Back Panel");
        handler->LoadingPanel = Child(*canvasObject, "Loading Panel")->AddComponent<eng::Image>();
        handler->Player = player;
        holder->SetActive(true);
        return handler;
    }

    AudioManager* Music() {
        eng::GameObject* holder = MakeObject("AudioManager");
        // Inactive for the same reason as in Handler(): BGMAudioSource must be set before the
        // manager wakes.
        holder->SetActive(false);
        loop = holder->AddComponent<eng::AudioSource>();
        loop->playOnAwake = false;
        loop->loop = true;
        AudioManager* m = holder->AddComponent<AudioManager>();
        m->BGMAudioSource = loop;
        holder->SetActive(true);
        return m;
    }

    static eng::GameObject* Child(eng::GameObject& parent, const std::string& name) {
        eng::GameObject* g = eng::GameObject::Create(name);
        g->transform().SetParent(&parent.transform());
        return g;
    }

    // The music after the video loads the music bundle a second time, which the bundle
    // handler reports.
    void ExpectSecondMusicLoad() { EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Asset Bundle Already Loaded")); }

    std::string LoopClip() const { return loop && loop->clip() ? loop->clip()->name : "<none>"; }
    // This and VideoShown() follow handler, so Handler() must have run first.
    bool PanelShown() const { return handler->LoadingPanel->gameObject().activeSelf(); }
    bool VideoShown() const { return handler->VideoRender->activeSelf(); }

    // Null until Handler() sets the first two and Music() the third; tests without music leave
    // loop null.
    VideoHandler* handler = nullptr;
    eng::VideoPlayer* player = nullptr;
    eng::AudioSource* loop = nullptr;

private:
    fs::path root_;
};

// The list alone decides, by whole name: "AS - 01" has no file here and is still found, while "AS
// - 01 id" only begins with a listed name and is not.
TEST_F(VideoHandlerTest, HasVideoAnswersOnlyForListedNames) {
    Video("AS - 02", 1.0);
    Handler()->AnimatedSceneNameList = {"AS - 01"};
    EXPECT_FALSE(handler->HasVideo(""));
    EXPECT_TRUE(handler->HasVideo("AS - 01"));
    EXPECT_FALSE(handler->HasVideo("AS - 02"));  // the file exists, the list does not name it
    EXPECT_FALSE(handler->HasVideo("AS - 01 id"));
}

TEST_F(VideoHandlerTest, EnablingHidesThePanelsAndDisablesThePlayer) {
    Handler();
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(VideoShown());
    EXPECT_FALSE(handler->BackPanel->activeSelf());
    EXPECT_FALSE(handler->RenderCanvas->enabled());
    EXPECT_FALSE(player->enabled());
    EXPECT_FALSE(handler->IsPlaying());
}

// A 1 s video: prepared behind the panel until 0.6 s, plays to 1.6 s, then the panel covers
// the screen for 0.6 s, the music comes back, and the panel clears 0.6 s later.
TEST_F(VideoHandlerTest, AVideoPlaysBehindThePanelAndHandsTheMusicBackAfterTheClosingFade) {
    Video("AS - 01", 1.0);
    // The second value is the volume expected below on both the player's track and the handler's
    // own AudioSource.
    Game(1.0f, 0.4f);
    AudioManager* music = Music();
    // Starting with "Calm" makes the later change to "Battle" visible in LoopClip().
    music->LoadBackgroundMusic("Calm");
    music->PlayBGM();
    Handler()->PlayStreamingClip("AS - 01", 0.0f, false, "Battle");
    EXPECT_TRUE(handler->IsPlaying());
    EXPECT_TRUE(handler->RenderCanvas->enabled());
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(eng::Screen::sleepTimeout(), eng::SleepTimeout::NeverSleep);
    EXPECT_FLOAT_EQ(player->GetDirectAudioVolume(0), 0.4f);
    EXPECT_FLOAT_EQ(handler->GetComponent<eng::AudioSource>()->volume, 0.4f);
    EXPECT_EQ(player->url(), (eng::Application::streamingAssetsPath() / "AS - 01.mp4").string());

    RunFor(0.5f, kFrame);
    EXPECT_TRUE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());  // the panel's 0.6 s are not over
    EXPECT_TRUE(loop->isPlaying());
    Step(kFrame);  // 0.6 s
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(VideoShown());
    EXPECT_FALSE(loop->isPlaying());

    RunFor(0.9f, kFrame);  // 1.5 s
    EXPECT_TRUE(player->isPlaying());
    Step(kFrame);  // 1.6 s: the end
    EXPECT_FALSE(player->isPlaying());
    RunFor(0.5f, kFrame);  // 2.1 s
    // The old clip stays in the loop source, stopped, while the panel closes over the picture; the
    // next step swaps the music and hides the video together.
    EXPECT_EQ(LoopClip(), "Calm Loop");
    EXPECT_TRUE(VideoShown());
    Step(kFrame);  // 2.2 s
    EXPECT_EQ(LoopClip(), "Battle Loop");
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_FALSE(VideoShown());
    EXPECT_FALSE(player->enabled());
    RunFor(0.5f, kFrame);  // 2.7 s: still closing
    EXPECT_TRUE(handler->IsPlaying());
    EXPECT_TRUE(PanelShown());
    Step(kFrame);  // 2.8 s
    EXPECT_FALSE(handler->IsPlaying());
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(handler->RenderCanvas->enabled());
    EXPECT_EQ(eng::Screen::sleepTimeout(), eng::SleepTimeout::SystemSetting);
    // Looking for the warning also marks it as checked; TearDown fails a test that leaves one
    // unchecked.
    ExpectSecondMusicLoad();
}

TEST_F(VideoHandlerTest, ADelayHoldsTheWholeRequestAndAShortVideoStillWaitsTheMinimumPrepareTime) {
    Video("Short", 0.2);
    // The delay and the prepare time add up: 0.7 s + 0.6 s puts the start at 1.3 s. IsPlaying() is
    // already true during the delay, although the canvas is still off.
    Handler()->PlayStreamingClip("Short", 0.7f, false, "");
    EXPECT_TRUE(handler->IsPlaying());
    RunFor(0.6f, kFrame);
    EXPECT_FALSE(handler->RenderCanvas->enabled());
    Step(kFrame);  // 0.7 s: the panel starts
    EXPECT_TRUE(handler->RenderCanvas->enabled());
    RunFor(0.5f, kFrame);  // 1.2 s
    EXPECT_FALSE(player->isPlaying());
    Step(kFrame);  // 1.3 s
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(VideoHandlerTest, APlayerErrorRetriesTheLowResolutionFileOnceAndKeepsTheFirstMusic) {
    // Only the " SD" file exists, so the first open fails and the retry succeeds.
    Video("AS - 01 id SD", 1.0);
    AudioManager* music = Music();
    music->LoadBackgroundMusic("Calm");
    Handler()->PlayStreamingClip("AS - 01 id", 0.0f, false, "Battle");
    ASSERT_TRUE(RunUntil([&] { return handler->VideoName() == "AS - 01 id SD"; }, 1.0f, kFrame));
    EXPECT_TRUE(handler->IsPlaying());
    EXPECT_FALSE(player->isLooping);
    ASSERT_TRUE(RunUntil([&] { return !handler->IsPlaying(); }, 5.0f, kFrame));
    EXPECT_EQ(LoopClip(), "Battle Loop");
    // The first failure is not logged as an error; only a failed retry is, as the next test shows.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    ExpectSecondMusicLoad();
}

TEST_F(VideoHandlerTest, ASecondErrorIsLoggedAndClosesTheVideoWithTheFirstMusic) {
    Music()->LoadBackgroundMusic("Calm");
    // Neither "Lost.mp4" nor "Lost SD.mp4" exists, so the request and its retry both fail.
    Handler()->PlayStreamingClip("Lost", 0.0f, false, "Battle");
    ASSERT_TRUE(RunUntil([&] { return log.ContainsSubstring("[Video Player] Error "); }, 2.0f, kFrame));
    EXPECT_TRUE(log.ContainsSubstring("[Video Player] Error Cannot open video file"));
    EXPECT_TRUE(log.ContainsSubstring("Lost SD.mp4"));
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(handler->IsPlaying());
    // Closing takes two panel times of 0.6 s: after 1.1 s it is still under way, and one more step
    // ends it.
    RunFor(1.1f, kFrame);
    EXPECT_TRUE(handler->IsPlaying());
    EXPECT_EQ(LoopClip(), "Battle Loop");
    Step(kFrame);
    EXPECT_FALSE(handler->IsPlaying());
    EXPECT_FALSE(PanelShown());
    ExpectSecondMusicLoad();
}

TEST_F(VideoHandlerTest, ALoopingVideoRepeatsUntilANewRequestReplacesIt) {
    Video("Loop", 0.5);
    Video("Next", 0.5);
    Handler()->PlayStreamingClip("Loop", 0.0f, true, "");
    // Less 0.6 s of preparing, 2.4 s remain for a 0.5 s video, so it can only still be playing by
    // having repeated.
    RunFor(3.0f, kFrame);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(handler->IsPlaying());
    handler->PlayStreamingClip("Next", 0.0f, false, "");
    EXPECT_FALSE(player->isLooping);
    EXPECT_EQ(player->url(), (eng::Application::streamingAssetsPath() / "Next.mp4").string());
    EXPECT_TRUE(PanelShown());  // the panels stay as they are
    // Prepared again from the start: 0.6 s, then 0.5 s of video, then 1.2 s of closing.
    RunFor(2.2f, kFrame);
    EXPECT_TRUE(handler->IsPlaying());
    Step(kFrame);
    EXPECT_FALSE(handler->IsPlaying());
}

TEST_F(VideoHandlerTest, WithoutAnAudioManagerTheVideoStillPlaysAndCloses) {
    Video("AS - 01", 0.4);
    Handler()->PlayStreamingClip("AS - 01", 0.0f, false, "Battle");
    // The whole run needs about 0.6 + 0.4 + 1.2 = 2.2 s, so the 5 s limit is reached only if
    // closing hangs.
    ASSERT_TRUE(RunUntil([&] { return !handler->IsPlaying(); }, 5.0f, kFrame));
    EXPECT_FALSE(PanelShown());
}

}  // namespace
}  // namespace game::testing
