/*
 * Steps a video player through frames of known length and checks its state, clock and events. Play
 * and Prepare only ask for the file: it is read on the next frame, which either prepares the
 * player or raises an error, and a requested playback starts at time 0 on that same frame. The
 * clock moves from the frame after that, so a test that plays needs one step more than the seconds
 * it expects. The fixture's counters collect the events of all players made through it.
 */
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

// A quarter has an exact binary form, so sums of frames hit times such as 2.5 exactly and can be
// compared without a tolerance.
constexpr float kDt = 0.25f;

class VideoPlayers : public eng::testing::RuntimeFixture {
protected:
    static std::string Fixture(const std::string& file) { return (FixturesDir() / "video" / file).string(); }

    // A player on a new object that does not play by itself, counting its events.
    VideoPlayer* Make(const std::string& url) {
        GameObject* go = MakeObject("Video");
        auto* v = go->AddComponent<VideoPlayer>();
        v->playOnAwake = false;
        v->SetUrl(url);
        v->prepareCompleted.Add([this](VideoPlayer&) { ++prepared; });
        v->started.Add([this](VideoPlayer&) { ++started; });
        // The time is read inside the event, which shows where the player stands when its
        // listeners run.
        v->loopPointReached.Add([this](VideoPlayer& p) {
            ++ends;
            endTimes.push_back(p.time());
        });
        v->errorReceived.Add([this](VideoPlayer&, const std::string& m) { errors.push_back(m); });
        return v;
    }

    int prepared = 0;
    int started = 0;
    int ends = 0;
    std::vector<double> endTimes;
    std::vector<std::string> errors;
};

TEST_F(VideoPlayers, PreparingCompletesOnTheNextFrame) {
    VideoPlayer* v = Make(Fixture("Clip.mp4"));
    v->Prepare();
    // Asking changes nothing yet: the length too stays 0 until the frame has run.
    EXPECT_FALSE(v->isPrepared());
    EXPECT_EQ(prepared, 0);
    EXPECT_DOUBLE_EQ(v->length(), 0.0);
    Step(kDt);
    EXPECT_TRUE(v->isPrepared());
    EXPECT_EQ(prepared, 1);
    EXPECT_DOUBLE_EQ(v->length(), 2.5);
    EXPECT_FALSE(v->isPlaying());
    v->Prepare();  // already prepared: nothing more
    Step(kDt);
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(VideoPlayers, PreparingInsideAFrameWaitsForTheNext) {
    VideoPlayer* v = Make(Fixture("Clip.mp4"));
    Step(kDt);
    // As a routine would, in the middle of a frame.
    v->Prepare();
    EXPECT_FALSE(v->isPrepared());
    Step(kDt);
    EXPECT_TRUE(v->isPrepared());
}

TEST_F(VideoPlayers, LengthComesFromTheMovieHeaderOrTheSidecar) {
    struct Case {
        const char* file;
        double length;
        float frameRate;
        int audioTracks;
        long long frames;
    };
    // Frames are length times rate, 12.5 * 24 = 300 and 2.5 * 24 = 60; without a sidecar the rate
    // is unknown, and both are 0.
    const Case cases[] = {
        {"Clip.mp4", 2.5, 0.0f, 1, 0},            // mvhd: 1500 / 600
        {"Sidecar Only.mp4", 12.5, 24.0f, 1, 300},  // not an mp4: the sidecar's length
        {"Both.mp4", 2.5, 24.0f, 2, 60},          // the header wins; the sidecar adds the rest
    };
    for (const Case& c : cases) {
        VideoPlayer* v = Make(Fixture(c.file));
        v->Prepare();
        Step(kDt);
        ASSERT_TRUE(v->isPrepared()) << c.file;
        EXPECT_DOUBLE_EQ(v->length(), c.length) << c.file;
        EXPECT_FLOAT_EQ(v->frameRate(), c.frameRate) << c.file;
        EXPECT_EQ(v->audioTrackCount(), c.audioTracks) << c.file;
        EXPECT_EQ(v->frameCount(), c.frames) << c.file;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(VideoPlayers, AFileThatCannotBePlayedRaisesTheErrorEvent) {
    // A folder with a video's name exists but is not a file, so it must get its own message.
    std::filesystem::create_directories(dataDir / "Folder.mp4");
    struct Case {
        std::string url;
        std::string message;
    };
    const std::string noLength = Fixture("No Length.mp4");
    const Case cases[] = {
        {Fixture("Missing.mp4"), "Cannot open video file '" + Fixture("Missing.mp4") + "': no such file"},
        {(dataDir / "Folder.mp4").string(), "Cannot open video file '" + (dataDir / "Folder.mp4").string() +
                                                "': not a file"},
        {noLength, "Cannot read the length of video '" + noLength +
                       "': box 'a re' at byte 0 claims 1852797984 bytes but only 24 remain, and there is no "
                       "sidecar No Length.mp4.json"},
        {"https://example.com/intro.mp4", "Cannot play 'https://example.com/intro.mp4': only files can be played"},
        {"", "Cannot play '': no url"},
    };
    for (const Case& c : cases) {
        // The list is shared by all the cases, so it is emptied for the count of one to hold in
        // each.
        errors.clear();
        VideoPlayer* v = Make(c.url);
        v->Play();
        EXPECT_TRUE(v->isPlaying());  // asked for; the file is read on the next frame
        Step(kDt);
        ASSERT_EQ(errors.size(), 1u) << c.url;
        EXPECT_EQ(errors[0], c.message);
        EXPECT_FALSE(v->isPrepared());
        EXPECT_FALSE(v->isPlaying());
        // Four more frames: a failed player does not try again or repeat its error.
        RunFor(1.0f, kDt);
        EXPECT_EQ(errors.size(), 1u) << c.url;
    }
    EXPECT_EQ(started, 0);
    EXPECT_EQ(prepared, 0);
}

TEST_F(VideoPlayers, WithoutAListenerTheErrorGoesToTheLog) {
    // Built by hand because Make adds an error listener, and the log gets the message only when
    // nobody listens.
    GameObject* go = MakeObject("Cutscene");
    auto* v = go->AddComponent<VideoPlayer>();
    v->playOnAwake = false;
    v->SetUrl("Nowhere.mp4");
    v->Prepare();
    Step(kDt);
    const std::string path = (Application::streamingAssetsPath() / "Nowhere.mp4").lexically_normal().string();
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "VideoPlayer on 'Cutscene': Cannot open video file 'Nowhere.mp4': no such file"))
        << path;
}

TEST_F(VideoPlayers, UrlsAreFilesInOrUnderTheStreamingAssets) {
    const auto streaming = Application::streamingAssetsPath().lexically_normal();
    const auto intro = (streaming / "Intro.mp4").lexically_normal();
    struct Case {
        std::string url;
        std::filesystem::path path;
    };
    const Case cases[] = {
        {"Intro.mp4", intro},
        {"sub/../Intro.mp4", intro},
        {Application::streamingAssetsPath().string() + "/Intro.mp4", intro},  // as the video handler builds it
        {"file://" + intro.string(), intro},
        {Fixture("Clip.mp4"), std::filesystem::path(Fixture("Clip.mp4")).lexically_normal()},
    };
    for (const Case& c : cases) {
        auto p = VideoPlayer::ResolveUrl(c.url);
        ASSERT_TRUE(p) << c.url;
        EXPECT_EQ(*p, c.path) << c.url;
    }
    // The same relative name also works through the player itself, not just in ResolveUrl.
    VideoPlayer* v = Make("Intro.mp4");
    v->Prepare();
    Step(kDt);
    EXPECT_TRUE(v->isPrepared());
    EXPECT_DOUBLE_EQ(v->length(), 2.5);

    // With a content root relative to the working folder, a URL built from the
    // streaming-assets path is not put under it a second time.
    Application::SetContentRoot("content");
    // This already starts with content/StreamingAssets; adding the folder again would give
    // content/StreamingAssets/content/StreamingAssets/AS - 01.mp4.
    const std::string built = Application::streamingAssetsPath().string() + "/AS - 01.mp4";
    EXPECT_EQ(VideoPlayer::ResolveUrl(built), std::filesystem::path("content/StreamingAssets/AS - 01.mp4"));
    EXPECT_EQ(VideoPlayer::ResolveUrl("AS - 01.mp4"), std::filesystem::path("content/StreamingAssets/AS - 01.mp4"));
}

TEST_F(VideoPlayers, ANonLoopingVideoStopsAtItsEndOnce) {
    VideoPlayer* v = Make(Fixture("Clip.mp4"));
    v->Play();
    Step(kDt);  // prepared and started, at 0
    EXPECT_EQ(started, 1);
    EXPECT_DOUBLE_EQ(v->time(), 0.0);
    RunFor(2.25f, kDt);  // nine frames: 2.25 s
    EXPECT_DOUBLE_EQ(v->time(), 2.25);
    EXPECT_EQ(ends, 0);
    Step(kDt);  // 2.5: the end
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(v->isPlaying());
    EXPECT_TRUE(v->isPrepared());
    EXPECT_DOUBLE_EQ(v->time(), 2.5);
    // Further frames leave the stopped player alone, so the end is not reported twice.
    RunFor(1.0f, kDt);
    EXPECT_EQ(ends, 1);
    // Played again after the end: from the start.
    v->Play();
    // No step is needed here: the player is still prepared after its end, so it starts at once and
    // rewinds.
    EXPECT_DOUBLE_EQ(v->time(), 0.0);
    EXPECT_EQ(started, 2);
}

TEST_F(VideoPlayers, ALoopingVideoRestartsAndReportsEveryPass) {
    VideoPlayer* v = Make(Fixture("Clip.mp4"));
    v->isLooping = true;
    v->Play();
    Step(kDt);
    RunFor(2.5f, kDt);  // ten frames: the end of the first pass
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(v->isPlaying());
    // The end of a pass takes one length off the time, 2.5 - 2.5 = 0, so the looping player never
    // rests at 2.5 as the other one does.
    EXPECT_DOUBLE_EQ(v->time(), 0.0);
    RunFor(1.25f, kDt);
    EXPECT_DOUBLE_EQ(v->time(), 1.25);
    RunFor(1.25f, kDt);
    EXPECT_EQ(ends, 2);
    // A frame longer than two passes reports both.
    Time::SetMaximumDeltaTime(10.0f);
    Step(5.5f);
    EXPECT_EQ(ends, 4);
    EXPECT_DOUBLE_EQ(v->time(), 0.5);
    // The length comes off once per pass, with an event after each: 5.5 - 2.5 = 3.0, then 3.0 -
    // 2.5 = 0.5. The two zeros are the ordinary passes before it.
    EXPECT_EQ(endTimes, (std::vector<double>{0.0, 0.0, 3.0, 0.5}));
}

TEST_F(VideoPlayers, TimeRunsUnscaledUnlessToldOtherwise) {
    VideoPlayer* plain = Make(Fixture("Sidecar Only.mp4"));
    VideoPlayer* scaled = Make(Fixture("Sidecar Only.mp4"));
    scaled->timeReference = VideoTimeReference::ScaledTime;
    plain->Play();
    scaled->Play();
    // Both players are prepared and started before time is stopped, so that only their clocks
    // differ afterwards.
    Step(kDt);
    Time::SetTimeScale(0.0f);
    RunFor(1.0f, kDt);
    EXPECT_DOUBLE_EQ(plain->time(), 1.0);
    EXPECT_DOUBLE_EQ(scaled->time(), 0.0);
    Time::SetTimeScale(1.0f);
    plain->playbackSpeed = 2.0f;
    Step(kDt);
    // One frame at double speed adds 0.25 * 2 to the 1.0 already played.
    EXPECT_DOUBLE_EQ(plain->time(), 1.5);
    EXPECT_EQ(plain->frame(), 36);  // 1.5 s at 24 frames a second
}

TEST_F(VideoPlayers, PauseStopAndANewUrl) {
    VideoPlayer* v = Make(Fixture("Clip.mp4"));
    v->Play();
    // Five frames: the first prepares and starts, the other four play.
    RunFor(1.25f, kDt);  // 1 s played
    v->Pause();
    EXPECT_TRUE(v->isPaused());
    EXPECT_FALSE(v->isPlaying());
    RunFor(1.0f, kDt);
    EXPECT_DOUBLE_EQ(v->time(), 1.0);
    v->Play();  // goes on
    // A paused player stays prepared, so this frame already moves the time.
    Step(kDt);
    EXPECT_DOUBLE_EQ(v->time(), 1.25);
    v->Stop();
    EXPECT_FALSE(v->isPrepared());
    EXPECT_FALSE(v->isPlaying());
    EXPECT_DOUBLE_EQ(v->time(), 0.0);
    // -1 tells "no video ready" apart from frame 0, the first picture.
    EXPECT_EQ(v->frame(), -1);
    v->Play();
    Step(kDt);
    EXPECT_TRUE(v->isPrepared());
    // A new url drops the old video even in the middle of playing; the length of the new one is
    // unknown until it is prepared.
    v->SetUrl(Fixture("Sidecar Only.mp4"));
    EXPECT_FALSE(v->isPlaying());
    EXPECT_FALSE(v->isPrepared());
    EXPECT_DOUBLE_EQ(v->length(), 0.0);
}

TEST_F(VideoPlayers, AnErrorListenerMayTryAnotherFileAtOnce) {
    // As the cutscene handler does: on an error, switch to the other file and play it.
    VideoPlayer* v = Make(Fixture("Missing.mp4"));
    // Added after the fixture's own listener, so the error is recorded as well as answered.
    v->errorReceived.Add([&](VideoPlayer& p, const std::string&) {
        p.SetUrl(Fixture("Clip.mp4"));
        p.Play();
    });
    v->Play();
    Step(kDt);
    EXPECT_EQ(errors.size(), 1u);
    // The Play made inside the event must outlive the failure that raised it: the player may not
    // clear its state after calling the listeners.
    EXPECT_TRUE(v->isPlaying());
    // The second file is not read within the same frame, so a listener that kept choosing bad
    // files could not loop without end.
    EXPECT_FALSE(v->isPrepared());
    Step(kDt);
    EXPECT_TRUE(v->isPrepared());
    EXPECT_EQ(started, 1);
}

TEST_F(VideoPlayers, DirectAudioVolumesPerTrack) {
    VideoPlayer* v = Make(Fixture("Clip.mp4"));
    EXPECT_FLOAT_EQ(v->GetDirectAudioVolume(0), 1.0f);
    // Volumes are held to 0..1, so 1.5 becomes 1 and -1 becomes 0. NaN is ignored, and track 0
    // keeps its 0.4.
    v->SetDirectAudioVolume(0, 0.4f);
    v->SetDirectAudioVolume(1, 1.5f);
    v->SetDirectAudioVolume(2, -1.0f);
    v->SetDirectAudioVolume(0, std::nanf(""));
    EXPECT_FLOAT_EQ(v->GetDirectAudioVolume(0), 0.4f);
    EXPECT_FLOAT_EQ(v->GetDirectAudioVolume(1), 1.0f);
    EXPECT_FLOAT_EQ(v->GetDirectAudioVolume(2), 0.0f);
    // Tracks can be set before anything is prepared, when the number of tracks in the file is not
    // yet known.
    v->SetDirectAudioMute(3, true);
    EXPECT_TRUE(v->GetDirectAudioMute(3));
    v->SetDirectAudioVolume(64, 0.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "VideoPlayer.SetDirectAudioVolume: audio track 64 is out of range (0..63)"));
    // A track out of range reads as silent, after the warning.
    EXPECT_FLOAT_EQ(v->GetDirectAudioVolume(-1), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "VideoPlayer.GetDirectAudioVolume: audio track -1 is out of range (0..63)"));
}

TEST_F(VideoPlayers, EnablingPlaysOnAwakeAndDisablingStops) {
    GameObject* go = MakeObject("Video");
    // Kept inactive until the url is set, because playing on awake is decided when the player
    // becomes enabled.
    go->SetActive(false);
    auto* v = go->AddComponent<VideoPlayer>();
    v->SetUrl(Fixture("Clip.mp4"));
    go->SetActive(true);
    EXPECT_TRUE(v->isPlaying());
    RunFor(0.5f, kDt);
    // Two frames: one to prepare and start, one to play.
    EXPECT_DOUBLE_EQ(v->time(), 0.25);
    v->SetEnabled(false);
    EXPECT_FALSE(v->isPlaying());
    EXPECT_FALSE(v->isPrepared());
    v->Prepare();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can not prepare a disabled video player ('Video')"));
    v->Play();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can not play a disabled video player ('Video')"));
    // An empty url does not play by itself.
    GameObject* other = MakeObject("Empty");
    auto* e = other->AddComponent<VideoPlayer>();
    EXPECT_FALSE(e->isPlaying());
    // Had the player tried to start, this frame would have logged its missing url.
    Step(kDt);
    EXPECT_FALSE(log.ContainsSubstring("VideoPlayer on 'Empty'"));
}

}  // namespace
