/*
 * Checks how AudioData::Play turns authored decibels, semitones and a clip list into the settings
 * of a source taken from the shared pool. The tests build a sound, play it at a point or on a
 * parent object, and inspect the controller that comes back, or the null when the play is refused.
 * Random draws matter throughout: they come in a fixed order, and a refused play must leave the
 * generator's state as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/audio_ui/AudioUtils.h"
#include "tests/game/audio_ui/AudioFixture.h"

namespace {

using eng::Vector3;
using game::AudioData;
using game::AudioSourceController;
using game::AudioUtils;

class AudioDataPlay : public game::testing::AudioFixture {
protected:
    // Index of the clip the source was given, -1 when it is none of the list's.
    static int ClipIndex(const AudioData& data, const AudioSourceController& c) {
        // Compares clip pointers, not names. Sound creates a separate clip for each slot, so at
        // most one index matches.
        for (size_t i = 0; i < data.AudioClipList.size(); ++i) {
            if (data.AudioClipList[i].get() == c.source()->clip().get()) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(AudioDataPlay, DecibelsAndSemitonesBecomeTheSourcesVolumeAndPitch) {
    struct Case {
        float volume, randomVolume, pitch, randomPitch;
        float gain, factor;
    };
    // Gain is 10^(dB/20), held to at most 1: -6 dB gives 10^-0.3 = 0.501187. The pitch factor is
    // 2^(semitones/12), held to at most 4: 12 semitones give 2, while 36 would give 8 and come out
    // as 4.
    const std::vector<Case> cases = {
        {-80, 0, 0, 0, 0.0f, 1.0f},    // silence, but a source is still taken and started
        {-80, -12, 0, 0, 0.0f, 1.0f},  // quieter still
        {6, 0, 0, 0, 1.0f, 1.0f},      // +6 dB saturates
        {-6, 0, 0, 0, 0.501187f, 1.0f},
        {0, 0, 12, 0, 1.0f, 2.0f},
        {0, 0, -12, 0, 1.0f, 0.5f},
        {0, 0, 24, 0, 1.0f, 4.0f},
        {0, 0, 36, 0, 1.0f, 4.0f},  // clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.volume << " dB " << c.pitch << " st");
        AudioData* data = Sound("Tone");
        data->Volume = c.volume;
        data->RandomVolume = c.randomVolume;
        data->Pitch = c.pitch;
        data->RandomPitch = c.randomPitch;
        AudioSourceController* s = data->Play(Vector3{});
        ASSERT_NE(s, nullptr);
        EXPECT_NEAR(s->source()->volume, c.gain, 1e-5f);
        EXPECT_NEAR(s->source()->pitch, c.factor, 1e-4f);
        EXPECT_TRUE(s->source()->isPlaying());
        EXPECT_EQ(data->tempController(), s);
        // Gives the source back, so the rows do not compete with each other for one.
        s->Stop();
    }
    AudioData* plain = Sound("Plain");
    AudioSourceController* s = plain->Play(Vector3{});
    EXPECT_EQ(s->source()->pitch, 1.0f);  // exactly: no offset, no spread
    EXPECT_EQ(s->source()->volume, 1.0f);
}

TEST_F(AudioDataPlay, TheSpreadsStayWithinTheirRanges) {
    // The volume spread is added to Volume: -3 dB with -9 gives -12 to -3 dB, a gain of about
    // 0.251 to 0.708. The pitch spread is centred on Pitch, half to each side: 2 with 4 gives 2 -
    // 2 to 2 + 2 semitones, a factor of 1 to about 1.26.
    AudioData* data = Sound("Spread");
    data->Volume = -3.0f;
    data->RandomVolume = -9.0f;
    data->Pitch = 2.0f;
    data->RandomPitch = 4.0f;  // 0 to 4 semitones
    // The starting values lie beyond the expected ranges on the far side, so the first pass
    // replaces all four.
    float quietest = 1, loudest = 0, lowest = 10, highest = 0;
    for (int i = 0; i < 300; ++i) {
        AudioSourceController* s = data->Play(Vector3{});
        ASSERT_NE(s, nullptr);
        quietest = std::min(quietest, s->source()->volume);
        loudest = std::max(loudest, s->source()->volume);
        lowest = std::min(lowest, s->source()->pitch);
        highest = std::max(highest, s->source()->pitch);
        s->Stop();
    }
    const float minGain = AudioUtils::DecibelToLinear(-12.0f), maxGain = AudioUtils::DecibelToLinear(-3.0f);
    const float minPitch = 1.0f, maxPitch = AudioUtils::St2pitch(4.0f);
    EXPECT_GE(quietest, minGain - 1e-6f);
    EXPECT_LE(loudest, maxGain + 1e-6f);
    EXPECT_GE(lowest, minPitch - 1e-6f);
    EXPECT_LE(highest, maxPitch + 1e-6f);
    // Drawn across the range, not pinned to one end.
    EXPECT_LT(quietest, minGain + 0.05f);
    EXPECT_GT(loudest, maxGain - 0.05f);
    EXPECT_LT(lowest, minPitch + 0.05f);
    EXPECT_GT(highest, maxPitch - 0.05f);
}

TEST_F(AudioDataPlay, TheDrawsComeInTheOrderVolumePitchClip) {
    AudioData* data = Sound("Ordered", 128, 3);
    data->RandomVolume = -20.0f;
    data->Pitch = -1.0f;
    data->RandomPitch = 6.0f;
    data->RandomClip = true;
    // Makes the expected draws first, then rewinds to the same seed so that Play meets the same
    // numbers. Volume 0 with a spread of -20 draws from -20 to 0, pitch -1 with a spread of 6 from
    // -1 - 3 to -1 + 3, and the clip from 0 to 2, the integer upper bound being exclusive.
    eng::Random::InitState(77);
    const float r = eng::Random::Range(-20.0f, 0.0f);
    const float p = eng::Random::Range(-4.0f, 2.0f);
    const int k = eng::Random::Range(0, 3);
    eng::Random::InitState(77);
    AudioSourceController* s = data->Play(Vector3{});
    ASSERT_NE(s, nullptr);
    // Exact equality holds because the same draws pass through the same conversions. An extra draw
    // or another order would shift the values.
    EXPECT_EQ(s->source()->volume, AudioUtils::DecibelToLinear(r));
    EXPECT_EQ(s->source()->pitch, AudioUtils::St2pitch(p));
    EXPECT_EQ(ClipIndex(*data, *s), k);
}

TEST_F(AudioDataPlay, AnIndexOutsideTheListTakesNoSourceAndDrawsNothing) {
    struct Case {
        int clips;
        int ind;
        bool plays;
    };
    // Valid indexes run from 0 to clips - 1, so an index equal to the count, a negative one and
    // index 0 of an empty list are refused.
    const std::vector<Case> cases = {
        {0, 0, false}, {1, 1, false}, {3, 3, false}, {3, -1, false}, {3, 2, true}, {1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.clips << " clips, index " << c.ind);
        AudioData* data = Sound("Indexed", 128, c.clips);
        // With a spread set, a play that went ahead would draw, which gives the unchanged state
        // below its meaning.
        data->RandomVolume = -6.0f;
        const eng::Random::State before = eng::Random::state();
        AudioSourceController* s = data->Play(Vector3{}, c.ind);
        if (!c.plays) {
            EXPECT_EQ(s, nullptr);
            EXPECT_EQ(eng::Random::state(), before);
            // The first refused rows may leave no pool at all, so its existence is asked before
            // Pool() is used.
            EXPECT_TRUE(!game::AudioPoolManager::TryGetInstance() || Pool().activeControllers().empty());
            continue;
        }
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(ClipIndex(*data, *s), c.ind);
        s->Stop();
    }
}

TEST_F(AudioDataPlay, ARefusedSourceDrawsNothingAndForgetsTheLastSource) {
    AudioData* data = Sound("Unimportant", 250);
    data->RandomVolume = -6.0f;
    AudioSourceController* first = data->Play(Vector3{});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(data->tempController(), first);
    // A lower number is more important. Once the third of these has cut the first sound, sources
    // are held by priority 1 sounds, and a sound of priority 250 has none it may take.
    Sound("Important", 1)->Play(Vector3{});
    Sound("Important", 1)->Play(Vector3{});
    Sound("Important", 1)->Play(Vector3{});  // cuts the first
    const eng::Random::State before = eng::Random::state();
    EXPECT_EQ(data->Play(Vector3{}), nullptr);
    EXPECT_EQ(eng::Random::state(), before);
    // Keeping the old pointer would leave this sound holding a controller that now plays another
    // one.
    EXPECT_EQ(data->tempController(), nullptr);
}

TEST_F(AudioDataPlay, ARandomClipIgnoresTheIndexAndReachesEveryClip) {
    AudioData* single = Sound("Single", 128, 1);
    single->RandomClip = true;
    for (int i = 0; i < 30; ++i) {
        AudioSourceController* s = single->Play(Vector3{});
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(ClipIndex(*single, *s), 0);
        s->Stop();
    }
    AudioData* three = Sound("Three", 128, 3);
    three->RandomClip = true;
    std::set<int> heard;
    // Sixty draws over three clips make missing one practically impossible. The index 2 passed
    // here only has to be within the list; it does not pick the clip.
    for (int i = 0; i < 60; ++i) {
        AudioSourceController* s = three->Play(Vector3{}, 2);
        ASSERT_NE(s, nullptr);
        heard.insert(ClipIndex(*three, *s));
        s->Stop();
    }
    EXPECT_EQ(heard, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(three->Play(Vector3{}, 3), nullptr);  // the index is checked before the draw
}

TEST_F(AudioDataPlay, AttachedToAParentTheSoundFollowsItUntilItStops) {
    eng::GameObject* knight = MakeObject("Knight");
    knight->transform().SetPosition(Vector3{3, 1, 0});
    AudioData* data = Sound("Steps");
    AudioSourceController* s = data->Play(knight);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->transform().position(), (Vector3{3, 1, 0}));
    EXPECT_EQ(s->parentObject(), knight);
    knight->transform().SetPosition(Vector3{5, 2, 0});
    // The controller takes over its parent's new position during the frame, so the move shows only
    // after a step.
    Step();
    EXPECT_EQ(s->transform().position(), (Vector3{5, 2, 0}));

    s->Stop();
    EXPECT_EQ(s->parentObject(), nullptr);  // the next sound on this source stays put
    AudioSourceController* next = Sound("Bell")->Play(Vector3{-1, 0, 0});
    // Getting the same controller back is what makes the next check tell something: a parent left
    // over from the first sound would drag this one to (9, 9, 0).
    ASSERT_EQ(next, s);
    knight->transform().SetPosition(Vector3{9, 9, 0});
    Step();
    EXPECT_EQ(next->transform().position(), (Vector3{-1, 0, 0}));
}

TEST_F(AudioDataPlay, AMissingParentOrAnEmptyListTakesNoSource) {
    AudioData* data = Sound("Steps");
    EXPECT_EQ(data->Play(static_cast<eng::GameObject*>(nullptr)), nullptr);
    eng::Ref<eng::GameObject> gone = MakeObject("Gone");
    eng::Destroy(gone.get());
    Step();
    EXPECT_EQ(data->Play(gone.get()), nullptr);
    AudioData* empty = Sound("Nothing", 128, 0);
    EXPECT_EQ(empty->Play(MakeObject("Here")), nullptr);
    // Counts the controller objects under the pool, or 0 without a pool, so a source made and then
    // dropped by a refused play would show here.
    EXPECT_EQ(ControllerObjects(), 0);
}

TEST_F(AudioDataPlay, AParentDestroyedWhileTheSoundPlaysIsLetGo) {
    eng::GameObject* bomb = MakeObject("Bomb");
    bomb->transform().SetPosition(Vector3{2, 0, 0});
    AudioSourceController* s = Sound("Blast")->Play(bomb);
    ASSERT_NE(s, nullptr);
    // The sound outlives its parent: the controller drops the reference, stays at the last
    // position and plays on, its 10 s clip being far from over.
    eng::Destroy(bomb);
    Step();
    Step();
    EXPECT_EQ(s->parentObject(), nullptr);
    EXPECT_EQ(s->transform().position(), (Vector3{2, 0, 0}));
    EXPECT_TRUE(s->source()->isPlaying());
}

}  // namespace
