/*
 * Plays clips on audio sources and advances frames by hand, checking the play head, the playing
 * and scheduled states, and which sounds reach the listener and how loudly. Two views are compared
 * throughout: isPlaying tells whether a source is running, while Audible lists what can be heard,
 * so a waiting or muted source may be in the first state and absent from the list. The frame
 * lengths are chosen so that ends and starts fall on known frames. Time moves only through Step
 * and RunFor.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

// Every test starts with an enabled listener, because without one the output volume is zero and
// nothing is audible.
class Audio : public eng::testing::RuntimeFixture {
protected:
    Audio() {
        GameObject* ears = MakeObject("Listener");
        listener = ears->AddComponent<AudioListener>();
    }

    AudioSource* MakeSource(const std::string& name = "Source") {
        GameObject* g = MakeObject(name);
        return g->AddComponent<AudioSource>();
    }

    // The test owns the clips and sources refer to them by pointer. Holding them through
    // unique_ptr keeps those pointers valid when the vector grows, and clearing the vector
    // destroys the clips.
    AudioClip* Clip(const std::string& name, float length) {
        clips.push_back(std::make_unique<AudioClip>(name, length));
        return clips.back().get();
    }

    std::vector<AudibleSound> Audible() { return runtime().System<AudioSystem>().Audible(); }

    AudioListener* listener = nullptr;
    std::vector<std::unique_ptr<AudioClip>> clips;
};

TEST_F(Audio, StopBeforeAScheduledStartMeansItNeverPlays) {
    AudioSource* s = MakeSource();
    s->SetClip(Clip("Loop", 1.0f));
    s->PlayDelayed(0.5f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(s->isScheduled());
    Step(0.25f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(Audible().empty());  // waiting is not sounding
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    // Eight frames cover 2 s, well past both the cancelled start at 0.5 s and the end the 1 s clip
    // would have had.
    for (int i = 0; i < 8; ++i) {
        Step(0.25f);
        EXPECT_FALSE(s->isPlaying()) << "frame " << i;
        EXPECT_TRUE(Audible().empty()) << "frame " << i;
    }
}

TEST_F(Audio, ScheduledStartWaitsUnscaledSecondsAndJoinsWithinTheFrame) {
    // With a time scale of 0, scaled time stands still, so any progress below must come from
    // unscaled time.
    Time::SetTimeScale(0.0f);
    AudioSource* intro = MakeSource("Intro");
    AudioSource* loop = MakeSource("Loop");
    intro->SetClip(Clip("Intro", 1.0f));
    loop->SetClip(Clip("Loop", 2.0f));
    loop->loop = true;
    intro->Play();
    loop->PlayDelayed(1.0f);
    // 0.3 s frames: at 0.9 s the intro still plays and the loop waits; at 1.2 s the intro
    // has ended and the loop is 0.2 s in, as if it had started exactly at 1.0 s.
    for (int i = 0; i < 3; ++i) Step(0.3f);
    EXPECT_TRUE(intro->isPlaying());
    EXPECT_TRUE(loop->isScheduled());
    EXPECT_EQ(Audible().size(), 1u);
    Step(0.3f);
    EXPECT_FALSE(intro->isPlaying());
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_FALSE(loop->isScheduled());
    EXPECT_NEAR(loop->time(), 0.2f, 1e-5f);
    auto heard = Audible();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].clip.get(), loop->clip().get());
}

// A clip lasts its length divided by the size of its pitch. A negative pitch starts at the end and
// runs back: at pitch -1 a 1 s clip reads 0.75 after one frame of 0.25 s.
TEST_F(Audio, ClipEndsAfterItsLengthOverThePitch) {
    struct Case {
        float length;
        float pitch;
        float dt;
        int lastPlayingFrame;  // still playing after this many frames, ended one frame later
        float headAfterOneFrame;
    };
    const Case cases[] = {
        {1.0f, 2.0f, 0.125f, 3, 0.25f},   // 1 / 2 = 0.5 s = 4 frames
        {1.0f, 0.5f, 0.25f, 7, 0.125f},   // 1 / 0.5 = 2 s = 8 frames
        {0.75f, 1.0f, 0.25f, 2, 0.25f},   // 3 frames
        {1.0f, -1.0f, 0.25f, 3, 0.75f},   // backwards from the end: 4 frames
    };
    for (const Case& c : cases) {
        AudioSource* s = MakeSource();
        s->SetClip(Clip("Shot", c.length));
        s->pitch = c.pitch;
        s->Play();
        Step(c.dt);
        EXPECT_FLOAT_EQ(s->time(), c.headAfterOneFrame) << "pitch " << c.pitch;
        // Starts at 1 because one frame has already run. With lastPlayingFrame 3 this adds two
        // frames, and the Step after the check is the fourth, on which the clip ends.
        for (int f = 1; f < c.lastPlayingFrame; ++f) Step(c.dt);
        EXPECT_TRUE(s->isPlaying()) << "length " << c.length << " pitch " << c.pitch;
        Step(c.dt);
        EXPECT_FALSE(s->isPlaying()) << "length " << c.length << " pitch " << c.pitch;
        // The head reads 0 once the clip has ended, whichever way it was playing.
        EXPECT_FLOAT_EQ(s->time(), 0.0f);
    }
}

TEST_F(Audio, LoopingClipWrapsAndKeepsPlaying) {
    AudioSource* s = MakeSource();
    s->SetClip(Clip("Loop", 1.0f));
    s->loop = true;
    s->Play();
    for (int i = 0; i < 10; ++i) Step(0.25f);  // 2.5 s into a 1 s clip
    EXPECT_TRUE(s->isPlaying());
    // The head wraps at the clip's length: 2.5 s less two full rounds of 1 s leaves 0.5 s.
    EXPECT_FLOAT_EQ(s->time(), 0.5f);
}

TEST_F(Audio, PlayHeadsRunOnUnscaledTimeWhenTheGameIsPaused) {
    Time::SetTimeScale(0.0f);
    AudioSource* s = MakeSource();
    s->SetClip(Clip("Shot", 0.5f));
    s->Play();
    Step(0.25f);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    EXPECT_TRUE(s->isPlaying());
    Step(0.25f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, AssigningAClipStopsTheSource) {
    AudioSource* s = MakeSource();
    AudioClip* first = Clip("First", 2.0f);
    s->SetClip(first);
    s->Play();
    Step(0.25f);
    ASSERT_TRUE(s->isPlaying());
    s->SetClip(Clip("Second", 2.0f));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);

    // A scheduled start is cancelled too, even by the same clip.
    s->PlayDelayed(0.25f);
    s->SetClip(s->clip());
    // Runs well past the cancelled start at 0.25 s, so a schedule that survived would show as a
    // playing source.
    RunFor(1.0f, 0.25f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, LinearRolloffBetweenFourAndTwelve) {
    struct Case {
        float distance;
        float spatialBlend;
        float gain;
    };
    const Case cases[] = {
        {2.0f, 1.0f, 1.0f},  {4.0f, 1.0f, 1.0f},  {8.0f, 1.0f, 0.5f},  {10.0f, 1.0f, 0.25f},
        {12.0f, 1.0f, 0.0f}, {20.0f, 1.0f, 0.0f}, {8.0f, 0.5f, 0.75f}, {20.0f, 0.5f, 0.5f},
        {20.0f, 0.0f, 1.0f},
    };
    // One source serves all the cases and never plays. The output volume follows from its settings
    // and position at the time of the call, with no frame needed in between.
    AudioSource* s = MakeSource();
    s->rolloffMode = AudioRolloffMode::Linear;
    s->minDistance = 4.0f;
    s->maxDistance = 12.0f;
    for (const Case& c : cases) {
        s->spatialBlend = c.spatialBlend;
        s->transform().SetPosition(Vector3(0.0f, c.distance, 0.0f));
        EXPECT_FLOAT_EQ(s->outputVolume(), c.gain) << "distance " << c.distance << " blend " << c.spatialBlend;
    }
}

TEST_F(Audio, GainMultipliesVolumeListenerVolumeAndMute) {
    AudioSource* s = MakeSource();
    s->SetClip(Clip("Loop", 1.0f));
    s->loop = true;
    s->rolloffMode = AudioRolloffMode::Linear;
    s->minDistance = 4.0f;
    s->maxDistance = 12.0f;
    s->spatialBlend = 1.0f;
    s->volume = 0.5f;
    // At distance 8 the linear roll-off between 4 and 12 is one half.
    s->transform().SetPosition(Vector3(8.0f, 0.0f, 0.0f));
    listener->transform().SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    AudioListener::SetVolume(0.5f);
    s->Play();
    EXPECT_FLOAT_EQ(s->outputVolume(), 0.125f);  // 0.5 x 0.5 (roll-off) x 0.5
    auto heard = Audible();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FLOAT_EQ(heard[0].gain, 0.125f);

    s->volume = 3.0f;  // taken as 1
    // With the source volume held at 1, the roll-off and the listener volume remain: 1 * 0.5 * 0.5
    // = 0.25.
    EXPECT_FLOAT_EQ(s->outputVolume(), 0.25f);
    s->mute = true;
    EXPECT_FLOAT_EQ(s->outputVolume(), 0.0f);
    EXPECT_TRUE(Audible().empty());
    EXPECT_TRUE(s->isPlaying());  // muted sound still runs
}

TEST_F(Audio, DefaultLogarithmicRolloffFromOneToFiveHundred) {
    AudioSource* s = MakeSource();
    s->spatialBlend = 1.0f;
    EXPECT_EQ(s->rolloffMode, AudioRolloffMode::Logarithmic);
    const float distances[] = {0.5f, 1.0f, 4.0f, 500.0f, 1000.0f};
    const float gains[] = {1.0f, 1.0f, 0.25f, 0.002f, 0.002f};  // min / distance, held past max
    // RolloffAt takes the distance directly, so no positions are involved. Past 500 the gain stays
    // at 1 / 500 = 0.002 and does not fall to zero.
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(s->RolloffAt(distances[i]), gains[i]) << distances[i];
}

TEST_F(Audio, NothingIsAudibleWithoutAnEnabledListener) {
    AudioSource* s = MakeSource();
    s->SetClip(Clip("Loop", 1.0f));
    s->Play();
    // Losing the listener silences the source without stopping it, so the sound is heard again as
    // soon as the listener returns.
    listener->SetEnabled(false);
    EXPECT_EQ(AudioListener::active(), nullptr);
    EXPECT_FLOAT_EQ(s->outputVolume(), 0.0f);
    EXPECT_TRUE(Audible().empty());
    EXPECT_TRUE(s->isPlaying());
    listener->SetEnabled(true);
    EXPECT_EQ(AudioListener::active(), listener);
    EXPECT_FLOAT_EQ(s->outputVolume(), 1.0f);
}

TEST_F(Audio, ListenerVolumeBelongsToTheRuntime) {
    AudioListener::SetVolume(0.25f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
    AudioListener::SetVolume(2.0f);
    // Values above 1 are held at 1.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    // Set away from 1 again first, so that the value after the restart can only come from the new
    // runtime.
    AudioListener::SetVolume(0.25f);
    RestartRuntime();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(Audio, ADisabledSourceRefusesToPlayAndDisablingStopsIt) {
    AudioSource* s = MakeSource();
    s->SetClip(Clip("Loop", 1.0f));
    s->SetEnabled(false);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can not play a disabled audio source"));

    s->SetEnabled(true);  // playOnAwake: enabling plays the clip
    EXPECT_TRUE(s->isPlaying());
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    // Must be cleared before the object is activated again, or the activation would start the clip
    // as enabling did above.
    s->playOnAwake = false;
    s->gameObject().SetActive(true);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, PlayWithoutAClipPlaysNothing) {
    AudioSource* s = MakeSource();
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    // A delayed start without a clip is not kept as a schedule either, since a scheduled source
    // would count as playing.
    s->PlayDelayed(1.0f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, OneShotsAreSeparateVoicesThatEndOnTheirOwn) {
    AudioSource* s = MakeSource();
    s->SetClip(Clip("Loop", 4.0f));
    s->loop = true;
    s->Play();
    // The second argument scales this voice alone: the one-shot is heard at 0.5.
    s->PlayOneShot(Clip("Blip", 0.5f), 0.5f);
    EXPECT_EQ(s->clip()->name, "Loop");  // the main clip is untouched
    Step(0.25f);
    auto heard = Audible();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FALSE(heard[0].oneShot);
    EXPECT_TRUE(heard[1].oneShot);
    EXPECT_FLOAT_EQ(heard[1].gain, 0.5f);
    // The second frame brings the one-shot to its full 0.5 s, so it drops out and the looping clip
    // is left.
    Step(0.25f);
    EXPECT_EQ(Audible().size(), 1u);

    // Stops the main clip so that isPlaying below depends on the one-shot alone.
    s->Stop();
    s->PlayOneShot(Clip("Blip", 0.5f));
    EXPECT_TRUE(s->isPlaying());  // a one-shot alone counts as playing
    Step(0.25f);
    Step(0.25f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, PauseHoldsThePlayHeadAndTheSchedule) {
    AudioSource* s = MakeSource();
    s->SetClip(Clip("Shot", 1.0f));
    s->Play();
    Step(0.25f);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    RunFor(2.0f, 0.25f);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    EXPECT_TRUE(Audible().empty());
    s->Play();  // resumes rather than restarts
    Step(0.25f);
    EXPECT_FLOAT_EQ(s->time(), 0.5f);

    AudioSource* later = MakeSource();
    later->SetClip(Clip("Later", 1.0f));
    later->PlayDelayed(0.5f);
    later->Pause();
    // A full second passes while paused, twice the delay. After UnPause the whole 0.5 s is still
    // to come, so the start takes two more frames of 0.25 s.
    RunFor(1.0f, 0.25f);
    later->UnPause();
    EXPECT_TRUE(later->isScheduled());
    Step(0.25f);
    Step(0.25f);
    EXPECT_FALSE(later->isScheduled());
    EXPECT_TRUE(later->isPlaying());
}

TEST_F(Audio, AClipDestroyedWhilePlayingStopsTheSource) {
    AudioSource* s = MakeSource();
    s->SetClip(Clip("Gone", 5.0f));
    s->Play();
    // Destroys the clip while the source still refers to it. The next frame must notice this and
    // stop the source, and clip() then gives null instead of a dangling pointer.
    clips.clear();
    Step(0.25f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->clip(), nullptr);
}

}  // namespace
