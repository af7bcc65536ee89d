/*
 * Checks how clips on a sequence track set an AudioSource's volume, first by calling the mixer by
 * hand and then through a playing sequence. A clip contributes its volume, times the factor it
 * read as it began, times its weight, and the weight left over goes to the source's own volume.
 * The mixer remembers that own volume between frames, so the order of calls on one mixer matters.
 * The sequence tests build an asset from JSON text, bind the source, start the player and then
 * step the fixture frame by frame. Game settings have to be in place before the step in which a
 * clip begins.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/sequence/SequenceAsset.h"
#include "engine/sequence/SequenceFrame.h"
#include "engine/sequence/SequenceMixerInput.h"
#include "engine/sequence/SequencePlayer.h"
#include "engine/sequence/SequenceTrackRegistry.h"
#include "game/audio_ui/AudioSourceBehaviour.h"
#include "game/audio_ui/AudioSourceClip.h"
#include "game/audio_ui/AudioSourceMixerBehaviour.h"
#include "game/audio_ui/AudioSourceTrack.h"
#include "game/core/GameManager.h"
#include "tests/game/audio_ui/AudioFixture.h"

namespace {

using game::AudioSourceBehaviour;
using game::AudioSourceMixerBehaviour;

constexpr float kDt = 0.25f;  // exact in binary, so clip edges fall on frames

// --- the mixer's blend, one frame at a time ---

struct Input {
    float volume;
    float weight;
};

// The expected value is the sum of volume x weight over the inputs, plus sourceVolume x (1 - the
// sum of the weights).
struct BlendCase {
    const char* label;
    float sourceVolume;
    std::vector<Input> inputs;
    float expected;
};

using AudioSourceMixer = game::testing::AudioFixture;

class AudioSourceMixerBlend : public game::testing::AudioFixture, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(AudioSourceMixerBlend, WritesTheWeightedClipVolumesOverTheSourcesOwn) {
    const BlendCase& c = GetParam();
    eng::AudioSource* source = MakeObject("Source")->AddComponent<eng::AudioSource>();
    source->volume = c.sourceVolume;
    // Sized once up front because each mixer input keeps a pointer to an element; growing the
    // vector later could move the elements and leave those pointers dangling.
    std::vector<AudioSourceBehaviour> clips(c.inputs.size());
    std::vector<eng::SequenceMixerInput> inputs;
    for (size_t i = 0; i < c.inputs.size(); ++i) {
        clips[i].volume = c.inputs[i].volume;
        // The active flag follows the weight, so a case with weight 0 hands the mixer an inactive
        // clip.
        inputs.push_back(eng::SequenceMixerInput{c.inputs[i].weight, c.inputs[i].weight > 0.0f, &clips[i], nullptr});
    }
    AudioSourceMixerBehaviour mixer;
    // A fresh mixer has written nothing yet, so this first frame takes the source's current volume
    // as the default before overwriting it.
    mixer.ProcessFrame(eng::SequenceFrame{}, inputs, source);
    EXPECT_FLOAT_EQ(source->volume, c.expected);
    EXPECT_FLOAT_EQ(mixer.assignedVolume(), c.expected);
    EXPECT_FLOAT_EQ(mixer.defaultVolume(), c.sourceVolume);
}

// In the cross-fade the weights add up to 1, so the source's 0.8 drops out: 1.0 x 0.25 + 0.0 x
// 0.75 = 0.25. With no weight at all the source keeps its own volume. The labels become test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioSourceMixerBlend,
    ::testing::Values(BlendCase{"OneClipFullWeight", 0.8f, {{0.5f, 1.0f}}, 0.5f},
                      BlendCase{"CrossFadeAQuarterIn", 0.8f, {{1.0f, 0.25f}, {0.0f, 0.75f}}, 0.25f},
                      // 0.5 x 0.4 + 0.5 x 0.8
                      BlendCase{"HalfWeightOverTheDefault", 0.8f, {{0.4f, 0.5f}}, 0.6f},
                      BlendCase{"NoClipActive", 0.8f, {{0.5f, 0.0f}, {1.0f, 0.0f}}, 0.8f},
                      BlendCase{"NoClips", 0.3f, {}, 0.3f}),
    [](const auto& info) { return std::string(info.param.label); });

// One mixer runs all three frames because the result depends on what it wrote before. In the
// second frame the source still holds the 0.2 it wrote, so the default stays 0.8; in the third the
// source holds 0.3 where 0.8 was written, so 0.3 becomes the new default.
TEST_F(AudioSourceMixer, FollowsOutsideChangesButNotItsOwnWrites) {
    eng::AudioSource* source = MakeObject("Source")->AddComponent<eng::AudioSource>();
    source->volume = 0.8f;
    AudioSourceBehaviour clip;
    clip.volume = 0.2f;
    AudioSourceMixerBehaviour mixer;
    const eng::SequenceMixerInput on[] = {{1.0f, true, &clip, nullptr}};
    const eng::SequenceMixerInput off[] = {{0.0f, false, &clip, nullptr}};
    mixer.ProcessFrame(eng::SequenceFrame{}, on, source);
    EXPECT_FLOAT_EQ(source->volume, 0.2f);
    mixer.ProcessFrame(eng::SequenceFrame{}, off, source);  // its own 0.2 is not taken as the default
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
    source->volume = 0.3f;  // someone else turns it down between frames
    mixer.ProcessFrame(eng::SequenceFrame{}, off, source);
    EXPECT_FLOAT_EQ(source->volume, 0.3f);
    EXPECT_FLOAT_EQ(mixer.defaultVolume(), 0.3f);
}

// The binding has to be the AudioSource component itself. A GameObject that carries one is not
// searched for it, so the component beside it keeps its 0.8.
TEST_F(AudioSourceMixer, AndClipWriteNothingWithoutASource) {
    eng::GameObject* plain = MakeObject("Not A Source");
    eng::AudioSource* beside = plain->AddComponent<eng::AudioSource>();
    beside->volume = 0.8f;
    AudioSourceBehaviour clip;
    clip.volume = 0.2f;
    AudioSourceMixerBehaviour mixer;
    const eng::SequenceMixerInput on[] = {{1.0f, true, &clip, nullptr}};
    // Both entries are cast to the base pointer because the braced list needs a single element
    // type.
    for (eng::Object* binding : {static_cast<eng::Object*>(nullptr), static_cast<eng::Object*>(plain)}) {
        mixer.ProcessFrame(eng::SequenceFrame{}, on, binding);
        clip.ProcessFrame(eng::SequenceFrame{}, binding);
        EXPECT_EQ(clip.source(), nullptr);
    }
    EXPECT_FLOAT_EQ(beside->volume, 0.8f);
    // Still the initial 0, since neither binding let the mixer write.
    EXPECT_FLOAT_EQ(mixer.assignedVolume(), 0.0f);
}

TEST(AudioSourceClipTemplate, EachPlayedClipGetsItsOwnCopyOfTheTemplate) {
    game::AudioSourceClip clip;
    EXPECT_EQ(clip.clipCaps(), 16);
    EXPECT_FLOAT_EQ(clip.template_.volume, 1.0f);
    EXPECT_FLOAT_EQ(clip.template_.volumeMultiplier(), 1.0f);
    clip.template_.volume = 0.6f;
    auto a = clip.CreatePlayable();
    // Borrowed from a, which owns the playable, so it is valid only while a lives.
    auto* copy = dynamic_cast<AudioSourceBehaviour*>(a.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->volume, 0.6f);
    copy->volume = 0.1f;
    EXPECT_FLOAT_EQ(clip.template_.volume, 0.6f);
}

// --- on a playing sequence ---

class AudioSourceTrackTest : public game::testing::AudioFixture {
protected:
    // Builds a sequence with a single track, binds it and starts it. The clips argument is pasted
    // between the brackets of a JSON array, so several clips are separated by commas. A null
    // binding leaves the track unbound.
    eng::SequencePlayer* Play(const std::string& clips, eng::Object* binding, float duration = 2.0f) {
        const std::string text = R"({"duration": )" + std::to_string(duration) +
                                 R"(, "tracks": [{"type": "AudioSourceTrack", "name": "Voice", "clips": [)" + clips +
                                 "]}]}";
        asset = eng::SequenceAsset::Load("Cutscene", text);
        EXPECT_NE(asset, nullptr) << text;
        auto* p = MakeObject("Director")->AddComponent<eng::SequencePlayer>();
        // Playback must wait for the explicit Play below, once the sequence and the binding are
        // set.
        p->playOnAwake = false;
        p->SetSequence(eng::Ref<eng::SequenceAsset>(asset.get()));
        if (binding) {
            // The binding is looked up by track name, so this must match the name written in the
            // JSON above.
            EXPECT_TRUE(p->SetBinding("Voice", binding));
        }
        p->Play();
        return p;
    }

    eng::AudioSource* Source(float volume) {
        eng::AudioSource* s = MakeObject("Voice Source")->AddComponent<eng::AudioSource>();
        s->volume = volume;
        return s;
    }

    // The source's volume after each of n frames (sequence times 0, 0.25, ...).
    std::vector<float> Volumes(eng::AudioSource* source, int n) {
        std::vector<float> seen;
        for (int i = 0; i < n; ++i) {
            // The first step shows time 0, not 0.25, so element i belongs to time i x 0.25;
            // element 4, for example, is t = 1.0.
            Step(kDt);
            seen.push_back(source->volume);
        }
        return seen;
    }

    // Owns the loaded sequence; the player is only handed a reference made from the raw pointer.
    std::unique_ptr<eng::SequenceAsset> asset;
};

// The JSON in Play names its track type by this string.
TEST_F(AudioSourceTrackTest, TheTrackTypeIsRegistered) {
    EXPECT_NE(eng::SequenceTrackRegistry::Find("AudioSourceTrack"), nullptr);
}

TEST_F(AudioSourceTrackTest, AClipHoldsItsVolumeAndTheSourceReturnsToItsOwnAfterwards) {
    eng::AudioSource* source = Source(0.8f);
    Play(R"({"start": 0.5, "duration": 1, "fields": {"volume": 0.5}})", source);
    // The clip covers 0.5 up to but not including 1.5, which is frames 2 to 5; frame 6, at exactly
    // 1.5, already shows the source's own volume.
    const std::vector<float> want{0.8f, 0.8f, 0.5f, 0.5f, 0.5f, 0.5f, 0.8f, 0.8f};
    EXPECT_EQ(Volumes(source, 8), want);
}

TEST_F(AudioSourceTrackTest, UnboundOrBoundToAnObjectTheTrackWritesNothing) {
    eng::AudioSource* source = Source(0.8f);
    Play(R"({"start": 0, "duration": 1, "fields": {"volume": 0.5}})", nullptr);
    Volumes(source, 3);
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
    // SetBinding accepts the GameObject, yet nothing is written, although the source is a
    // component of that very object.
    Play(R"({"start": 0, "duration": 1, "fields": {"volume": 0.5}})", &source->gameObject());
    Volumes(source, 3);
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
}

// With the setting on, the factor is 0.5 for sound effects and 0.25 for music, giving 0.8 x 0.5 =
// 0.4 and 0.8 x 0.25 = 0.2. Switched off, the factor is 0.
struct SettingCase {
    const char* label;
    bool isMusic;
    bool switchedOn;
    float expected;  // clip volume 0.8 x factor
};

class AudioSourceTrackSetting : public AudioSourceTrackTest, public ::testing::WithParamInterface<SettingCase> {};

// The mixer writes the clip's volume times the factor the clip read as it began.
TEST_P(AudioSourceTrackSetting, TheClipScalesItsVolumeByTheSettingReadAsItBegins) {
    const SettingCase c = GetParam();
    game::GameManager* g = Game(0.5f, 0.25f);  // sound effects 0.5, music 0.25
    // The switch that does not concern the clip stays on, so a silent result can only come from
    // the one under test.
    g->PlaySound = c.isMusic || c.switchedOn;
    g->SetPlayMusic(!c.isMusic || c.switchedOn);
    eng::AudioSource* source = Source(1.0f);
    Play(std::string(R"({"start": 0, "duration": 1, "fields": {"volume": 0.8, "IsMusic": )") +
             (c.isMusic ? "true" : "false") + "}}",
         source);
    // One step is enough: the clip starts at 0, so this frame both begins it and mixes it at full
    // weight.
    Step(kDt);
    EXPECT_FLOAT_EQ(source->volume, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioSourceTrackSetting,
                         ::testing::Values(SettingCase{"SoundOn", false, true, 0.4f},
                                           SettingCase{"SoundOff", false, false, 0.0f},
                                           SettingCase{"MusicOn", true, true, 0.2f},
                                           SettingCase{"MusicOff", true, false, 0.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioSourceTrackTest, ASettingChangedDuringAClipShowsAtTheNextClip) {
    game::GameManager* g = Game(0.5f, 1.0f);
    eng::AudioSource* source = Source(1.0f);
    Play(R"({"start": 0, "duration": 0.5, "fields": {"volume": 0.8}},
            {"start": 0.5, "duration": 0.5, "fields": {"volume": 0.8}})",
         source);
    Step(kDt);  // t = 0: first clip begins at 0.5
    EXPECT_FLOAT_EQ(source->volume, 0.4f);
    g->SetSfxVolume(0.25f);
    Step(kDt);  // t = 0.25: still the factor read at its start
    EXPECT_FLOAT_EQ(source->volume, 0.4f);
    Step(kDt);  // t = 0.5: the second clip reads 0.25
    EXPECT_FLOAT_EQ(source->volume, 0.2f);
}

// The mixer is the one writer: after a clip the source is back at its own 0.8 whatever the
// setting, and an eased overlap ramps.
struct SequenceCase {
    const char* label;
    bool soundOn;
    float sfxVolume;
    // The clip's 0.5 times the sound-effect factor, for example 0.5 x 0.5 = 0.25.
    float during;
};

class AudioSourceTrackSequence : public AudioSourceTrackTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(AudioSourceTrackSequence, AFullWeightHalfClipOverASourceAtEightTenths) {
    const SequenceCase c = GetParam();
    game::GameManager* g = Game(c.sfxVolume, 1.0f);
    g->PlaySound = c.soundOn;
    eng::AudioSource* source = Source(0.8f);
    Play(R"({"start": 0.5, "duration": 0.5, "fields": {"volume": 0.5}})", source);
    // Frames 2 and 3 (t = 0.5 and 0.75) lie inside the clip. The 0.8 around it is the same in
    // every case, because the setting scales the clip and not the source's own volume.
    const std::vector<float> want{0.8f, 0.8f, c.during, c.during, 0.8f, 0.8f};
    EXPECT_EQ(Volumes(source, 6), want);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioSourceTrackSequence,
                         ::testing::Values(SequenceCase{"SoundOnFullVolume", true, 1.0f, 0.5f},
                                           SequenceCase{"SoundOnHalfVolume", true, 0.5f, 0.25f},
                                           SequenceCase{"SoundOff", false, 1.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioSourceTrackTest, ClipsOfOneAndZeroCrossFadingGiveAHalfAtTheOverlapsMidpoint) {
    eng::AudioSource* source = Source(0.8f);
    // Overlap 0.5..1.5; the blend is linear, so its midpoint 1.0 weighs each clip 0.5.
    Play(R"({"start": 0, "duration": 1.5, "easeOut": 1, "fields": {"volume": 1}},
            {"start": 0.5, "duration": 1.5, "easeIn": 1, "fields": {"volume": 0}})",
         source, 3.0f);
    // In the overlap the two weights add up to 1, so the source's 0.8 never shows through. At t =
    // 1.25 the clips weigh 0.25 and 0.75, giving 1 x 0.25 + 0 x 0.75 = 0.25.
    const std::vector<float> seen = Volumes(source, 7);  // t = 0 .. 1.5
    EXPECT_FLOAT_EQ(seen[0], 1.0f);
    EXPECT_FLOAT_EQ(seen[2], 1.0f);   // t = 0.5: the overlap begins
    EXPECT_FLOAT_EQ(seen[3], 0.75f);  // t = 0.75
    EXPECT_FLOAT_EQ(seen[4], 0.5f);   // t = 1.0
    EXPECT_FLOAT_EQ(seen[5], 0.25f);  // t = 1.25
}

// A music clip with no manager to ask keeps factor 1, so 0.7 comes through unscaled, and playing
// it does not bring a manager into being.
TEST_F(AudioSourceTrackTest, WithoutAGameManagerTheFactorStaysOne) {
    eng::AudioSource* source = Source(1.0f);
    Play(R"({"start": 0, "duration": 1, "fields": {"volume": 0.7, "IsMusic": true}})", source);
    Step(kDt);
    EXPECT_FLOAT_EQ(source->volume, 0.7f);
    EXPECT_EQ(game::GameManager::TryGetInstance(), nullptr);
}

}  // namespace
