#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/game/audio_ui/AudioFixture.h"

namespace {

using eng::Vector3;
using game::AudioData;
using game::AudioSourceController;

class AudioPool : public game::testing::AudioFixture {
protected:
    // A sound of that importance started through its asset, as the game starts every sound.
    AudioSourceController* Start(int priority, float length = 10.0f, bool loop = false) {
        AudioData* data = Sound("Sound", priority, 1, length);
        data->Loop = loop;
        return data->Play(Vector3{});
    }

    bool Pooled(const AudioSourceController* c) {
        for (const auto& p : Pool().pool()) {
            if (p.get() == c) return true;
        }
        return false;
    }

    void StopAll() {
        const auto live = Pool().activeControllers();
        for (const auto& c : live) c->Stop(false, 0.0f);
    }
};

TEST_F(AudioPool, ARequestIsDroppedOrTheLeastImportantLiveSoundIsCut) {
    struct Case {
        std::vector<int> live;
        int request;
        int evicted;  // index among live, -1 when the request is refused
        std::vector<int> after;
    };
    const std::vector<Case> cases = {
        {{128, 128, 200}, 150, 2, {128, 128, 150}},
        {{10, 20, 30}, 31, -1, {10, 20, 30}},  // less important than every live sound
        {{10, 20, 30}, 30, 2, {10, 20, 30}},   // a tie is enough: the newer sound wins
        {{200, 50, 200}, 100, 0, {50, 200, 100}},  // the earliest of the least important
        {{7, 7, 7}, 0, 0, {7, 7, 0}},
        {{128, 128, 128}, 129, -1, {128, 128, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.live) + " <- " + std::to_string(c.request));
        std::vector<AudioSourceController*> live;
        std::vector<std::shared_ptr<int>> stops;
        for (int p : c.live) {
            live.push_back(Start(p));
            ASSERT_NE(live.back(), nullptr);
            stops.push_back(CountStops(live.back()));
        }
        const size_t logged = log.entries().size();

        AudioSourceController* got = Start(c.request);

        for (size_t i = 0; i < live.size(); ++i) {
            // The owner of the cut sound is told inside the request.
            EXPECT_EQ(*stops[i], static_cast<int>(i) == c.evicted ? 1 : 0) << "live sound " << i;
        }
        if (c.evicted < 0) {
            EXPECT_EQ(got, nullptr);
        } else {
            EXPECT_EQ(got, live[static_cast<size_t>(c.evicted)]);  // its source is reused
            EXPECT_TRUE(got->claimed());
            EXPECT_TRUE(got->source()->isPlaying());
        }
        EXPECT_EQ(Pool().activePriorities(), c.after);
        EXPECT_EQ(Pool().activeControllers().size(), 3u);
        EXPECT_TRUE(Pool().pool().empty());
        EXPECT_EQ(ControllerObjects(), 3);
        EXPECT_EQ(log.entries().size(), logged);  // dropped silently
        StopAll();
    }
}

TEST_F(AudioPool, NoMoreThanThreeSourceObjectsEverExist) {
    for (int i = 0; i < 20; ++i) Start(128 - i);  // each more important than the last: cuts one
    EXPECT_EQ(ControllerObjects(), 3);
    EXPECT_EQ(Pool().activePriorities(), (std::vector<int>{111, 110, 109}));
}

TEST_F(AudioPool, AnEmptyPoolWithRoomMakesANewControllerObjectUnderThePool) {
    AudioSourceController* first = Start(128);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name, "AudioController");
    EXPECT_EQ(first->transform().parent(), &Pool().transform());
    EXPECT_EQ(ControllerObjects(), 1);
    AudioSourceController* second = Start(128);
    EXPECT_NE(second, first);
    EXPECT_EQ(ControllerObjects(), 2);

    // Returned ones are reused, the one returned first before later ones.
    first->Stop();
    second->Stop();
    EXPECT_EQ(Start(128), first);
    EXPECT_EQ(Start(128), second);
    EXPECT_EQ(ControllerObjects(), 2);
}

TEST_F(AudioPool, AStopRaisesOnAudioStopOnceInsideTheCallAndReturnsTheSource) {
    struct Case {
        bool fadeOut;
        float fadeTime;
    };
    // A fade of no length (or a nonsense one) stops at once instead of dividing by it.
    for (const Case& c : std::vector<Case>{{false, 0.0f}, {true, 0.0f}, {true, -1.0f}, {true, std::nanf("")}}) {
        SCOPED_TRACE(::testing::Message() << c.fadeOut << " " << c.fadeTime);
        AudioSourceController* s = Start(90);
        auto stops = CountStops(s);
        s->Stop(c.fadeOut, c.fadeTime);
        EXPECT_EQ(*stops, 1);
        EXPECT_TRUE(Pooled(s));
        EXPECT_TRUE(Pool().activePriorities().empty());
        EXPECT_FALSE(s->source()->isPlaying());
        EXPECT_FALSE(s->claimed());
        s->Stop(c.fadeOut, c.fadeTime);  // a stale second stop ends nothing
        Step();
        EXPECT_EQ(*stops, 1);
        EXPECT_EQ(std::count_if(Pool().pool().begin(), Pool().pool().end(), [s](const auto& p) { return p.get() == s; }), 1);
    }
}

TEST_F(AudioPool, AOneShotThatEndsIsReturnedInTheNextLateUpdate) {
    AudioSourceController* s = Start(60, 0.1f);
    AudioSourceController* other = Start(70);
    auto stops = CountStops(s);
    Step(0.04f);
    Step(0.04f);
    EXPECT_EQ(*stops, 0);
    EXPECT_EQ(Pool().activePriorities(), (std::vector<int>{60, 70}));
    Step(0.04f);  // the play head passes 0.1 s
    EXPECT_EQ(*stops, 1);
    EXPECT_TRUE(Pooled(s));
    EXPECT_EQ(Pool().activePriorities(), std::vector<int>{70});
    EXPECT_FALSE(Pooled(other));
}

TEST_F(AudioPool, AClipSlotHoldingNothingPlaysNothingAndIsReturned) {
    AudioData* data = Sound("Empty slot");
    data->AudioClipList = {nullptr};
    AudioSourceController* s = data->Play(Vector3{});
    ASSERT_NE(s, nullptr);
    auto stops = CountStops(s);
    EXPECT_FALSE(s->source()->isPlaying());
    Step();
    EXPECT_EQ(*stops, 1);
    EXPECT_TRUE(Pooled(s));
}

TEST_F(AudioPool, EveryPooledSourceUsesLinearRollOffFrom4To12) {
    AudioData* data = Sound("Positional", 50);
    data->SpatialBlend = 1.0f;
    data->VolumeRollOff = eng::AudioRolloffMode::Logarithmic;  // authored, never used
    AudioSourceController* s = data->Play(Vector3{});
    ASSERT_NE(s, nullptr);
    // Left over from an earlier use: every play sets them again.
    s->source()->rolloffMode = eng::AudioRolloffMode::Logarithmic;
    s->source()->minDistance = 1.0f;
    s->source()->maxDistance = 500.0f;
    s->Stop();
    s = data->Play(Vector3{});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->source()->rolloffMode, eng::AudioRolloffMode::Linear);
    EXPECT_EQ(s->source()->minDistance, 4.0f);
    EXPECT_EQ(s->source()->maxDistance, 12.0f);

    struct Case {
        float distance;
        float heard;
    };
    // The listener is at the origin; 1 up to 4, a straight line down to 0 at 12.
    for (const Case& c : std::vector<Case>{{2, 1}, {4, 1}, {8, 0.5f}, {10, 0.25f}, {12, 0}, {20, 0}}) {
        SCOPED_TRACE(c.distance);
        s->SetPosition(Vector3{c.distance, 0, 0});
        EXPECT_FLOAT_EQ(s->source()->outputVolume(), c.heard);
    }
}

TEST_F(AudioPool, AFadeRunsInUnscaledTimeAndRestoresTheVolumeForTheNextSound) {
    struct Case {
        float volume;
        float fadeTime;
        float dt;
        std::vector<float> volumes;  // right after the call, then after each frame
    };
    // Binary-exact values: each step lowers by volume x dt / fadeTime.
    const std::vector<Case> cases = {
        {0.5f, 0.5f, 0.125f, {0.375f, 0.25f, 0.125f, 0.0f}},
        {0.75f, 0.25f, 0.0625f, {0.5625f, 0.375f, 0.1875f, 0.0f}},
        {0.5f, 0.125f, 0.125f, {0.0f}},  // one frame's step is the whole fade
    };
    eng::Time::SetTimeScale(0.0f);  // paused: the fade still runs
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        AudioData* data = Sound("Fading");
        data->Loop = true;
        data->Volume = 20.0f * std::log10(c.volume);
        AudioSourceController* s = data->Play(Vector3{});
        ASSERT_NE(s, nullptr);
        s->source()->volume = c.volume;  // exactly, without the decibel round trip
        auto stops = CountStops(s);
        Step(c.dt);
        s->Stop(true, c.fadeTime);
        EXPECT_FALSE(s->isPlaying());
        for (size_t i = 0; i < c.volumes.size(); ++i) {
            if (i > 0) Step(c.dt);
            EXPECT_EQ(s->source()->volume, c.volumes[i]) << "frame " << i;
            EXPECT_EQ(*stops, 0) << "frame " << i;
            EXPECT_TRUE(s->source()->isPlaying()) << "frame " << i;
        }
        Step(c.dt);  // at 0: released
        EXPECT_EQ(*stops, 1);
        EXPECT_TRUE(Pooled(s));
        EXPECT_FALSE(s->source()->isPlaying());
        EXPECT_EQ(s->source()->volume, c.volume);  // not left silent
        for (int i = 0; i < 5; ++i) Step(c.dt);
        EXPECT_EQ(*stops, 1);
    }
}

TEST_F(AudioPool, TheRateOfAFadeIsTheStartVolumeOverTheFadeTime) {
    AudioData* data = Sound("Fading");
    data->Loop = true;
    AudioSourceController* s = data->Play(Vector3{});
    s->source()->volume = 0.8f;
    auto stops = CountStops(s);
    eng::Time::SetTimeScale(0.0f);
    Step(0.1f);
    s->Stop(true, 0.5f);
    EXPECT_NEAR(s->source()->volume, 0.64f, 1e-5f);  // 1.6 per second
    Step(0.1f);
    EXPECT_NEAR(s->source()->volume, 0.48f, 1e-5f);
    RunFor(0.3f, 0.1f);
    EXPECT_EQ(*stops, 0);
    RunFor(0.3f, 0.1f);  // about 0.5 s after the call (a frame more for rounding)
    EXPECT_EQ(*stops, 1);
    EXPECT_EQ(s->source()->volume, 0.8f);
}

TEST_F(AudioPool, AFadeOfASoundThatIsCutOrEndsNeverTouchesTheNextSound) {
    struct Case {
        const char* how;
        bool cut;  // cut by a more important sound, else its clip ends
    };
    for (const Case& c : std::vector<Case>{{"cut", true}, {"ended", false}}) {
        SCOPED_TRACE(c.how);
        AudioSourceController* fading = Start(200, c.cut ? 10.0f : 0.15f);
        Start(10);
        Start(10);
        auto stops = CountStops(fading);
        Step(0.1f);
        fading->Stop(true, 1.0f);
        Step(0.1f);
        if (c.cut) {
            ASSERT_EQ(Start(20), fading);  // the 200 sound is the least important
        } else {
            Step(0.1f);  // the 0.15 s clip has ended
            EXPECT_TRUE(Pooled(fading));
            EXPECT_FALSE(fading->isFading());
            const float idle = fading->source()->volume;
            RunFor(1.5f, 0.1f);  // idle for longer than the old fade
            EXPECT_EQ(*stops, 1);
            EXPECT_EQ(fading->source()->volume, idle);
            ASSERT_EQ(Start(20, 10.0f, true), fading);  // the next sound gets the idle source
        }
        EXPECT_EQ(*stops, 1);
        EXPECT_FALSE(fading->isFading());
        const float next = fading->source()->volume;
        RunFor(2.0f, 0.1f);  // longer than the old fade
        EXPECT_EQ(*stops, 1);
        EXPECT_EQ(fading->source()->volume, next);
        EXPECT_TRUE(fading->source()->isPlaying());
        EXPECT_TRUE(fading->claimed());
        StopAll();
    }
}

TEST_F(AudioPool, TwoFadeRequestsReleaseOnce) {
    AudioSourceController* s = Start(100);
    s->source()->volume = 0.5f;
    auto stops = CountStops(s);
    Step(0.125f);
    s->Stop(true, 0.1f);
    s->Stop(true, 0.1f);
    EXPECT_EQ(s->source()->volume, 0.0f);  // one step of one fade: 0.5 - 0.5 x 0.125 / 0.1, floored at 0
    Step(0.125f);
    EXPECT_EQ(*stops, 1);
    EXPECT_EQ(s->source()->volume, 0.5f);
    RunFor(0.5f, 0.125f);
    EXPECT_EQ(*stops, 1);
}

TEST_F(AudioPool, ADisabledControllerEndsItsFadeWithoutTellingAnyone) {
    AudioSourceController* s = Start(100);
    s->source()->volume = 0.5f;
    auto stops = CountStops(s);
    Step(0.125f);
    s->Stop(true, 1.0f);
    const float held = s->source()->volume;
    s->SetEnabled(false);
    auto heardAfter = CountStops(s);  // the subscribers were dropped: listen again
    RunFor(2.0f, 0.125f);
    EXPECT_EQ(s->source()->volume, held);
    EXPECT_EQ(*stops, 0);
    EXPECT_EQ(*heardAfter, 0);
    EXPECT_FALSE(s->isFading());
}

TEST_F(AudioPool, PlayingAgainDuringAFadeKeepsTheSound) {
    AudioSourceController* s = Start(100, 10.0f, true);
    auto stops = CountStops(s);
    Step(0.1f);
    s->Stop(true, 0.2f);
    Step(0.1f);
    s->Play();  // a looping sound asked for again
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->source()->volume, s->volume());
    RunFor(1.0f, 0.1f);
    EXPECT_EQ(*stops, 0);
    EXPECT_TRUE(s->source()->isPlaying());
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioPool, APoolWithNoRoomRefusesEverySound) {
    Pool().MaxAudioSource = 0;
    EXPECT_EQ(Start(0), nullptr);
    EXPECT_EQ(ControllerObjects(), 0);
    Pool().MaxAudioSource = 1;
    AudioSourceController* a = Start(50);
    auto stops = CountStops(a);
    EXPECT_EQ(Start(50), a);
    EXPECT_EQ(*stops, 1);
    EXPECT_EQ(Start(51), nullptr);
}

TEST_F(AudioPool, PutControllerIgnoresOneAlreadyPooled) {
    AudioSourceController* a = Start(1);
    AudioSourceController* b = Start(2);
    a->Stop();
    Pool().PutController(a);
    Pool().PutController(nullptr);
    EXPECT_EQ(Pool().pool().size(), 1u);
    EXPECT_EQ(Pool().activePriorities(), std::vector<int>{2});
    Pool().PutController(b);  // by hand: leaves the live list with its priority
    EXPECT_EQ(Pool().pool().size(), 2u);
    EXPECT_TRUE(Pool().activePriorities().empty());
}

// ---- the global sound-effect volume ----

TEST_F(AudioPool, LoudnessIsTheLinearGainTimesTheSoundEffectVolume) {
    struct Case {
        float dB;
        float sfx;
        bool playSound;
        float heard;
    };
    const std::vector<Case> cases = {
        {0.0f, 1.0f, true, 1.0f},
        {-6.0f, 0.5f, true, 0.2505936f},  // 0.5011872 x 0.5
        {-20.0f, 0.8f, true, 0.08f},
        {6.0f, 0.25f, true, 0.25f},  // the gain saturates at 1
        {-80.0f, 1.0f, true, 0.0f},
        {0.0f, 1.0f, false, 0.0f},  // sound switched off
        {-6.0f, 0.5f, false, 0.0f},
    };
    game::GameManager* g = Game();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dB << " dB, sfx " << c.sfx << ", on " << c.playSound);
        g->SetSfxVolume(c.sfx);
        g->PlaySound = c.playSound;
        AudioData* data = Sound("Loud");
        data->Volume = c.dB;
        AudioSourceController* s = data->Play(Vector3{});
        ASSERT_NE(s, nullptr);  // a silent sound still takes and starts a source
        EXPECT_NEAR(s->source()->volume, c.heard, 1e-6f);
        EXPECT_TRUE(s->source()->isPlaying());
        s->Stop();
    }
}

TEST_F(AudioPool, LoopsFollowTheSoundEffectVolumeOnTheNextLateUpdateOneShotsDoNot) {
    game::GameManager* g = Game(1.0f);
    AudioSourceController* loop = Start(100, 1.0f, true);
    AudioSourceController* once = Start(100, 10.0f, false);
    EXPECT_EQ(loop->source()->volume, 1.0f);
    g->SetSfxVolume(0.5f);
    EXPECT_EQ(loop->source()->volume, 1.0f);
    Step();
    EXPECT_EQ(loop->source()->volume, 0.5f);
    EXPECT_EQ(once->source()->volume, 1.0f);
    g->PlaySound = false;
    RunFor(2.0f);  // the one-second loop wraps twice
    EXPECT_EQ(loop->source()->volume, 0.0f);
    EXPECT_TRUE(loop->source()->isPlaying());  // silent but playing
    EXPECT_TRUE(loop->claimed());
    g->PlaySound = true;
    Step();
    EXPECT_EQ(loop->source()->volume, 0.5f);
}

TEST_F(AudioPool, WithoutAGameManagerTheSoundPlaysAtItsOwnVolumeAndNoneIsMade) {
    AudioData* data = Sound("Plain");
    data->Volume = -6.0f;
    AudioSourceController* s = data->Play(Vector3{});
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->source()->volume, 0.5011872f, 1e-6f);
    Step();
    EXPECT_EQ(game::GameManager::TryGetInstance(), nullptr);
    EXPECT_EQ(eng::FindObjectOfType<game::GameManager>(), nullptr);
}

TEST_F(AudioPool, AStopKeptFromAnEarlierPlayNeverActsOnTheNextOwnersSound) {
    Pool().MaxAudioSource = 1;
    AudioSourceController* first = Start(200);
    const unsigned token = first->playToken();
    AudioSourceController* second = Start(100);  // takes the same source
    ASSERT_EQ(second, first);
    auto stops = CountStops(second);
    first->Stop(token, true, 0.1f);
    first->Stop(token, false, 0.0f);
    EXPECT_EQ(*stops, 0);
    EXPECT_TRUE(second->isPlaying());
    EXPECT_FALSE(second->isFading());
    // The current owner's stop works as always.
    second->Stop(second->playToken(), true, 0.1f);
    EXPECT_TRUE(second->isFading());
    RunFor(0.2f, 0.025f);
    EXPECT_EQ(*stops, 1);
}

}  // namespace
