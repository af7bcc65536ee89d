/*
 * Exercises AudioManager through its public calls and stepped frames, first the interface sounds,
 * then the music, then the cases where another manager is absent. A sound is found by name in the
 * authored list or in a loaded bundle, and leaves the playing list when its controller stops.
 * Music uses an intro source and a loop source: loading only fills in the clips, and playing
 * starts the intro with the loop scheduled for its end. Both sources carry the authored volume
 * times the game manager's music volume, or zero while music is switched off.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "game/audio_ui/AudioManager.h"
#include "game/core/AssetBundleHandler.h"
#include "tests/game/audio_ui/AudioFixture.h"

namespace {

using eng::AudioSource;
using eng::LogLevel;
using eng::Vector3;
using game::AssetBundleHandler;
using game::AudioData;
using game::AudioManager;
using game::AudioSourceController;

// Fixture music in the bundle "bgm": "Battle" (a 5.2 s intro, a 30 s loop) and "Calm" (a 20 s
// loop, no intro).
class AudioManagerTest : public game::testing::AudioFixture {
protected:
    // The manager as a scene places it: two music sources under it, values authored before
    // its creation step.
    AudioManager* Manager(float bgmVolume = 0.8f, std::vector<AudioData*> sounds = {}) {
        eng::GameObject* holder = MakeObject("AudioManager");
        // An inactive holder puts off the manager's creation step until SetActive(true) below. By
        // then the sources and the sound list are in place; created earlier, the manager would
        // find them empty.
        holder->SetActive(false);
        loop = MusicSource(*holder, "BGM Loop", bgmVolume, true);
        intro = MusicSource(*holder, "BGM Intro", bgmVolume, false);
        AudioManager* m = holder->AddComponent<AudioManager>();
        m->BGMAudioSource = loop;
        m->BGMIntroSource = intro;
        for (AudioData* d : sounds) m->SfxAudioDataList.push_back(d);
        holder->SetActive(true);
        return m;
    }

    static AudioSource* MusicSource(eng::GameObject& holder, const std::string& name, float volume, bool loops) {
        eng::GameObject* g = eng::GameObject::Create(name);
        g->transform().SetParent(&holder.transform());
        AudioSource* s = g->AddComponent<AudioSource>();
        // Otherwise activating the holder could start the source by itself, and the tests could
        // not tell that from a play call.
        s->playOnAwake = false;
        s->volume = volume;
        s->loop = loops;
        return s;
    }

    int Warnings(const std::string& text) const {
        return log.Count(LogLevel::Warning, text);
    }

    static std::string ClipName(const AudioSource* s) { return s->clip() ? s->clip()->name : "<none>"; }

    // These point at the sources of the manager built last. A test that builds a second one has to
    // save the earlier pointers first.
    AudioSource* loop = nullptr;
    AudioSource* intro = nullptr;
};

// ---- interface sounds ----

TEST_F(AudioManagerTest, OnlyListedNamesPlayAndTheyPlayAtTheManager) {
    AudioData* press = Sound("Button Press");
    // The null entry checks that building and searching the list step over an empty slot.
    AudioManager* m = Manager(0.8f, {nullptr, press});
    m->transform().SetPosition(Vector3{1, 2, 0});
    // Drops what was logged during setup, so the empty log below speaks only for the failed
    // lookups. An unknown name is passed over without a warning.
    log.Clear();

    for (const char* missing : {"Click", "button press", "", "Must be fill if TypeOfSound is Other"}) {
        SCOPED_TRACE(missing);
        m->PlaySound(missing);
        EXPECT_TRUE(m->playingSounds().empty());
        EXPECT_EQ(game::AudioPoolManager::TryGetInstance(), nullptr);  // not even a source asked for
    }
    // The cast picks the overload that takes a sound, as a bare nullptr could also be meant as a
    // name.
    m->PlaySound(static_cast<AudioData*>(nullptr));
    EXPECT_TRUE(log.entries().empty());

    m->PlaySound("Button Press");
    ASSERT_EQ(m->playingSounds().size(), 1u);
    AudioSourceController* s = m->playingSounds()[0].get();
    EXPECT_EQ(m->lastSound(), s);
    EXPECT_EQ(s->transform().position(), (Vector3{1, 2, 0}));
    EXPECT_EQ(s->source()->clip(), press->AudioClipList[0]);
}

TEST_F(AudioManagerTest, StopAudioStopsEverySoundOnceAndEmptiesTheList) {
    AudioManager* m = Manager(0.8f, {Sound("Click"), Sound("Cancel")});
    m->PlaySound("Click");
    m->PlaySound("Cancel");
    ASSERT_EQ(m->playingSounds().size(), 2u);
    // The counters have to be attached before the stop, because StopAudio empties the list the
    // controllers are read from. A count of 2 would mean a sound was stopped again while being
    // removed.
    auto first = CountStops(m->playingSounds()[0].get());
    auto second = CountStops(m->playingSounds()[1].get());
    m->StopAudio(false);
    EXPECT_TRUE(m->playingSounds().empty());
    EXPECT_EQ(*first, 1);
    EXPECT_EQ(*second, 1);
    EXPECT_TRUE(Pool().activeControllers().empty());
}

TEST_F(AudioManagerTest, StopAudioWithAFadeLeavesTheListAsEachFadeEndsInUnscaledTime) {
    AudioManager* m = Manager(0.8f, {Sound("Click"), Sound("Cancel")});
    m->PlaySound("Click");
    m->PlaySound("Cancel");
    // With game time frozen, a fade driven by scaled time would never end, and both sounds would
    // stay in the list.
    eng::Time::SetTimeScale(0.0f);
    Step(0.025f);
    m->StopAudio(true, 0.1f);
    EXPECT_EQ(m->playingSounds().size(), 2u);  // still fading
    // Two frames of 0.025 s are half of the 0.1 s fade, so neither sound may have left yet.
    Step(0.025f);
    Step(0.025f);
    EXPECT_EQ(m->playingSounds().size(), 2u);
    RunFor(0.1f, 0.025f);  // volume 1 falls by 0.25 a frame, then the release
    EXPECT_TRUE(m->playingSounds().empty());
    EXPECT_TRUE(Pool().activeControllers().empty());
}

TEST_F(AudioManagerTest, SoundsThatEndOrAreCutLeaveTheList) {
    // The blip lasts 0.1 s and has priority 200; "Level Up" has priority 10 and so wins a source
    // from it.
    AudioManager* m = Manager(0.8f, {Sound("Blip", 200, 1, 0.1f), Sound("Level Up", 10)});
    m->PlaySound("Blip");
    ASSERT_EQ(m->playingSounds().size(), 1u);
    Step(0.2f);  // its clip ended
    EXPECT_TRUE(m->playingSounds().empty());

    m->PlaySound("Blip");
    m->PlaySound("Level Up");
    m->PlaySound("Level Up");
    // Kept because the controller is reused: the list goes from blip, A, B to A, B, new sound, and
    // the new sound sits on the controller the blip had.
    AudioSourceController* blip = m->playingSounds()[0].get();
    m->PlaySound("Level Up");  // cuts the blip, the least important
    EXPECT_EQ(m->playingSounds().size(), 3u);
    EXPECT_EQ(m->playingSounds().back().get(), blip);  // its source, now the new sound's
    // The manager has to take its stop listener off when a sound leaves. Otherwise each reuse of
    // the controller would add one more, and a single stop would be handled several times.
    EXPECT_EQ(blip->OnAudioStop.ListenerCount(), 1);  // heard once, not twice
}

TEST_F(AudioManagerTest, ASoundFromABundleNeedsTheBundleLoaded) {
    AudioManager* m = Manager();
    // Playing from a bundle does not load it: the call warns and plays nothing until the handler
    // has the bundle. A name the loaded bundle lacks plays nothing either.
    m->PlaySound("Chime", "voice");
    EXPECT_TRUE(m->playingSounds().empty());
    EXPECT_EQ(Warnings("Asset Bundle voice not Loaded"), 1);

    AssetBundleHandler::Instance()->LoadBundle("voice");
    m->PlaySound("Nothing Here", "voice");
    EXPECT_TRUE(m->playingSounds().empty());
    m->PlaySound("Chime", "voice");
    ASSERT_EQ(m->playingSounds().size(), 1u);
    AudioSourceController* s = m->playingSounds()[0].get();
    EXPECT_EQ(ClipName(s->source()), "Chime");
    EXPECT_NEAR(s->volume(), 0.501187f, 1e-5f);  // its authored -6 dB
}

// ---- music ----

TEST_F(AudioManagerTest, TheLoopStartsExactlyWhenTheIntroEnds) {
    AudioManager* m = Manager();
    m->LoadBackgroundMusic("Battle");
    EXPECT_EQ(ClipName(intro), "Battle Intro");
    EXPECT_EQ(ClipName(loop), "Battle Loop");
    EXPECT_FALSE(intro->isPlaying());  // prepared, not played
    EXPECT_FALSE(loop->isPlaying());

    m->PlayBGM();
    EXPECT_TRUE(intro->isPlaying());
    EXPECT_TRUE(loop->isScheduled());
    // Goes frame by frame to 0.1 s before the intro's end, so that the change from scheduled to
    // playing is pinned to a single frame.
    for (int frame = 1; frame <= 51; ++frame) Step(0.1f);  // 5.1 s
    EXPECT_TRUE(loop->isScheduled());
    EXPECT_TRUE(intro->isPlaying());
    Step(0.1f);  // 5.2 s: the intro's length
    EXPECT_FALSE(loop->isScheduled());
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_NEAR(loop->time(), 0.0f, 1e-4f);
    EXPECT_FALSE(intro->isPlaying());
    // Longer than the 30 s loop clip, so a source that did not repeat would have ended by now.
    RunFor(31.0f, 0.1f);
    EXPECT_TRUE(loop->isPlaying());  // the loop source repeats
}

TEST_F(AudioManagerTest, MusicWithoutAnIntroStartsItsLoopAtOnce) {
    AudioManager* m = Manager();
    m->LoadBackgroundMusic("Calm");
    EXPECT_EQ(intro->clip(), nullptr);  // a missing clip is an empty slot
    m->PlayBGM();
    EXPECT_FALSE(loop->isScheduled());
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_FALSE(intro->isPlaying());
}

TEST_F(AudioManagerTest, TheSameMusicAgainWarnsAndChangesNothing) {
    struct Case {
        const char* music;
        const char* warning;
    };
    // A repeat is noticed at the intro clip for "Battle" and at the loop clip for "Calm", which
    // has no intro; hence two texts.
    for (const Case& c : std::vector<Case>{{"Battle", "Same bgm intro"}, {"Calm", "Same bgm"}}) {
        SCOPED_TRACE(c.music);
        // The second row goes on with the manager of the first, as a new one would be a duplicate
        // and would repoint loop and intro.
        AudioManager* m = AudioManager::TryGetInstance() ? AudioManager::TryGetInstance() : Manager();
        m->LoadBackgroundMusic(c.music);
        m->PlayBGM();
        RunFor(1.0f, 0.1f);
        // After 1 s "Battle" is still in its 5.2 s intro, while "Calm" went straight to its loop.
        AudioSource* playing = intro->isPlaying() ? intro : loop;
        const float heard = playing->time();
        log.Clear();
        m->LoadBackgroundMusic(c.music);
        EXPECT_EQ(Warnings(c.warning), 1);
        EXPECT_EQ(log.entries().size(), 1u);
        m->PlayBGM();  // already playing: not restarted
        // Loads the same piece again, hence the second warning, and its delayed play finds the
        // music already running. The position may therefore advance by the one 0.1 s step and no
        // more.
        m->PlayBGMAsync(c.music);
        EXPECT_EQ(Warnings(c.warning), 2);
        Step(0.1f);
        EXPECT_NEAR(playing->time(), heard + 0.1f, 1e-4f);
        EXPECT_TRUE(playing->isPlaying());
    }
}

TEST_F(AudioManagerTest, AnEmptyNamePreparesNothing) {
    AudioManager* m = Manager();
    m->LoadBackgroundMusic("Calm");
    m->LoadBackgroundMusic("");
    // With an empty name the delayed play is dropped too: "Calm Loop" is ready in its source and
    // must still be silent a frame later.
    m->PlayBGMAsync("");
    Step();
    EXPECT_EQ(ClipName(loop), "Calm Loop");
    EXPECT_FALSE(loop->isPlaying());
}

TEST_F(AudioManagerTest, StoppingDuringTheIntroCancelsTheLoopAndTheIntroPlaysOn) {
    AudioManager* m = Manager();
    m->LoadBackgroundMusic("Battle");
    m->PlayBGM();
    RunFor(2.0f, 0.1f);
    // A stop without a fade acts on the loop source alone. The intro runs to its own end at 5.2 s,
    // and the checks at 5 s and 5.3 s show that the cancelled loop does not come in after it.
    m->StopBGM(0.0f);
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_TRUE(intro->isPlaying());
    RunFor(3.0f, 0.1f);
    EXPECT_TRUE(intro->isPlaying());  // 5 s of its 5.2
    EXPECT_FALSE(loop->isPlaying());
    RunFor(0.3f, 0.1f);
    EXPECT_FALSE(intro->isPlaying());
    EXPECT_FALSE(loop->isPlaying());
}

TEST_F(AudioManagerTest, AMusicFadeRunsInGameTimeAndRestoresTheVolumes) {
    // At full volume the sources carry the authored 0.5. It and the fade step of 0.0625 are exact
    // in binary, which is why the volumes can be compared with EXPECT_EQ.
    Game(1.0f, 1.0f);
    AudioManager* m = Manager(0.5f);
    m->LoadBackgroundMusic("Calm");
    m->PlayBGM();
    // Sets the frame time for the fade's first step, which StopBGM takes during the call itself:
    // the volume is 0.5 - 0.0625 = 0.4375 before another frame has run.
    Step(0.25f);
    m->StopBGM(2.0f);  // 0.5 falls by 0.5 x 0.25 / 2 = 0.0625 a quarter second
    EXPECT_EQ(loop->volume, 0.4375f);
    eng::Time::SetTimeScale(0.0f);
    RunFor(1.0f, 0.25f);
    EXPECT_EQ(loop->volume, 0.4375f);  // paused: the fade waits
    EXPECT_TRUE(loop->isPlaying());
    eng::Time::SetTimeScale(1.0f);
    // Seven more steps of 0.0625 take 0.4375 down to 0. The fade still counts as running on the
    // frame that reaches 0.
    const std::vector<float> expected = {0.375f, 0.3125f, 0.25f, 0.1875f, 0.125f, 0.0625f, 0.0f};
    for (size_t i = 0; i < expected.size(); ++i) {
        Step(0.25f);
        EXPECT_EQ(loop->volume, expected[i]) << "frame " << i;
        EXPECT_EQ(intro->volume, 0.5f) << "frame " << i;  // only the loop is faded
        EXPECT_TRUE(m->isFadingMusic());
    }
    // The frame after silence stops the loop and only then puts the volumes back, so the restored
    // level is not heard.
    Step(0.25f);
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_FALSE(m->isFadingMusic());
    EXPECT_EQ(loop->volume, 0.5f);
    EXPECT_EQ(intro->volume, 0.5f);
}

TEST_F(AudioManagerTest, PlayingDuringAFadeCancelsItWithoutRestarting) {
    Game(1.0f, 0.5f);
    // Authored 0.8 times the music volume 0.5 gives the 0.4 expected after the fade is cancelled.
    AudioManager* m = Manager(0.8f);
    m->LoadBackgroundMusic("Calm");
    m->PlayBGM();
    RunFor(1.0f, 0.1f);
    m->StopBGM(2.0f);
    RunFor(0.5f, 0.1f);
    EXPECT_LT(loop->volume, 0.4f);
    const float heard = loop->time();
    m->PlayBGM();
    EXPECT_FALSE(m->isFadingMusic());
    EXPECT_FLOAT_EQ(loop->volume, 0.4f);
    EXPECT_FLOAT_EQ(intro->volume, 0.4f);
    Step(0.1f);
    EXPECT_NEAR(loop->time(), heard + 0.1f, 1e-4f);  // went on, not from the start
    // Runs past the point where the 2 s fade would have ended; one still at work would have
    // stopped the loop or lowered its volume.
    RunFor(3.0f, 0.1f);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_FLOAT_EQ(loop->volume, 0.4f);
}

TEST_F(AudioManagerTest, MusicFollowsTheGameManagersVolumeAndSwitch) {
    game::GameManager* g = Game(1.0f, 1.0f);
    Manager(0.8f);
    EXPECT_FLOAT_EQ(loop->volume, 0.8f);
    struct Change {
        enum { Volume, Switch } what;
        float value;
        float both;
    };
    // The last value of each row is 0.8 times the music volume, or 0 while the switch is off. The
    // 0.25 set while it is off is remembered: switching on gives 0.8 x 0.25 = 0.2.
    const std::vector<Change> changes = {
        {Change::Volume, 0.5f, 0.4f},
        {Change::Switch, 0, 0.0f},
        {Change::Volume, 0.25f, 0.0f},  // the switch is off
        {Change::Switch, 1, 0.2f},
        {Change::Volume, 0.5f, 0.4f},
    };
    for (const Change& s : changes) {
        SCOPED_TRACE(::testing::Message() << (s.what == Change::Volume ? "volume " : "switch ") << s.value);
        if (s.what == Change::Volume) {
            g->SetMusicVolume(s.value);
        } else {
            g->SetPlayMusic(s.value != 0);
        }
        EXPECT_FLOAT_EQ(loop->volume, s.both);
        EXPECT_FLOAT_EQ(intro->volume, s.both);
    }
}

TEST_F(AudioManagerTest, AtCreationTheMusicSwitchIsHeard) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        game::GameManager* g = Game(1.0f, 0.5f);
        g->SetPlayMusic(on);
        AudioManager* m = Manager(0.8f);
        // The manager keeps the authored level apart from the scaled one on its sources. Reading
        // it back from a muted source would give 0 and leave the music silent for good.
        EXPECT_FLOAT_EQ(m->bgmVolume(), 0.8f);
        EXPECT_FLOAT_EQ(loop->volume, on ? 0.4f : 0.0f);
        EXPECT_FLOAT_EQ(intro->volume, on ? 0.4f : 0.0f);
        // Removes the manager at once and clears the singleton, so the second pass creates a fresh
        // manager and not a duplicate.
        eng::DestroyImmediate(&m->gameObject());
        game::AudioManager::ResetForTests();
    }
}

TEST_F(AudioManagerTest, WithTheMusicSwitchedOffAFadeEndsSilentAndTheNextPieceIsNotHeard) {
    game::GameManager* g = Game(1.0f, 0.5f);
    AudioManager* m = Manager(0.8f);
    m->LoadBackgroundMusic("Calm");
    m->PlayBGM();
    EXPECT_FLOAT_EQ(loop->volume, 0.4f);
    m->StopBGM(0.5f);
    RunFor(0.2f, 0.1f);
    // Switched off in mid-fade: the end of the fade has to restore the level that holds now, 0,
    // and not the 0.4 it started from.
    g->SetPlayMusic(false);
    RunFor(1.0f, 0.1f);  // the fade ends
    EXPECT_FALSE(m->isFadingMusic());
    EXPECT_FLOAT_EQ(loop->volume, 0.0f);
    EXPECT_FLOAT_EQ(intro->volume, 0.0f);
    m->LoadBackgroundMusic("Battle");
    // "Calm" left the "bgm" bundle loaded, so preparing another piece meets it again and logs this
    // warning.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Asset Bundle Already Loaded"));
    m->PlayBGM();
    EXPECT_FLOAT_EQ(loop->volume, 0.0f);

    // A fade cancelled by a new piece restores silence too.
    g->SetPlayMusic(true);
    m->PlayBGM(nullptr, Clip("Victory", 12.0f));
    m->StopBGM(0.5f);
    Step(0.1f);
    ASSERT_TRUE(m->isFadingMusic());
    g->SetPlayMusic(false);
    // Clip creates a new object on each call, so this counts as a new piece although it bears the
    // same name.
    m->PlayBGM(nullptr, Clip("Victory", 12.0f));
    EXPECT_FALSE(m->isFadingMusic());
    EXPECT_FLOAT_EQ(loop->volume, 0.0f);
    // The silence came from the switch alone: 0.8 x 0.5 = 0.4 is back as soon as it is on.
    g->SetPlayMusic(true);
    EXPECT_FLOAT_EQ(loop->volume, 0.4f);
}

TEST_F(AudioManagerTest, ADuplicateSoundNameKeepsTheFirstWithAWarning) {
    AudioData* first = Sound("Click");
    AudioData* second = Sound("Click");
    AudioManager* m = Manager(0.8f, {first, second});
    m->PlaySound("Click");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Duplicate sound name \"Click\": the first entry is kept"));
    ASSERT_NE(m->lastSound(), nullptr);
    EXPECT_EQ(m->lastSound()->source()->clip()->name, "Click 0");
    // Both sounds have a clip named "Click 0", so the name cannot tell them apart. The controller
    // each sound remembers shows which one was played.
    EXPECT_EQ(first->tempController(), m->lastSound());
    EXPECT_EQ(second->tempController(), nullptr);
}

TEST_F(AudioManagerTest, PlayingGivenClipsNeedsALoopClip) {
    AudioManager* m = Manager();
    m->LoadBackgroundMusic("Calm");
    m->PlayBGM();
    log.Clear();
    // Without a loop clip the call warns and returns before it touches the music that is playing.
    m->PlayBGM(nullptr, nullptr);
    EXPECT_EQ(Warnings("No BGM Clip, please pass clip"), 1);
    EXPECT_EQ(ClipName(loop), "Calm Loop");
    EXPECT_TRUE(loop->isPlaying());

    eng::AudioClip* fanfare = Clip("Fanfare", 2.5f);
    eng::AudioClip* victory = Clip("Victory", 12.0f);
    m->PlayBGM(fanfare, victory);
    EXPECT_TRUE(intro->isPlaying());
    EXPECT_TRUE(loop->isScheduled());
    // At 2.4 s the 2.5 s intro is still on and the loop waits; two frames later, at 2.6 s, it has
    // taken over.
    RunFor(2.4f, 0.1f);
    EXPECT_TRUE(loop->isScheduled());
    RunFor(0.2f, 0.1f);
    EXPECT_FALSE(loop->isScheduled());
    EXPECT_EQ(ClipName(loop), "Victory");

    // The loop clip is the one already playing, but the missing intro still has to empty the intro
    // slot.
    m->PlayBGM(nullptr, victory);  // no intro: the loop at once
    EXPECT_EQ(intro->clip(), nullptr);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_FALSE(loop->isScheduled());
}

TEST_F(AudioManagerTest, PlayBGMAsyncPreparesNowAndPlaysOneFrameLater) {
    AudioManager* m = Manager();
    m->PlayBGMAsync("Battle");
    EXPECT_EQ(ClipName(intro), "Battle Intro");
    EXPECT_EQ(ClipName(loop), "Battle Loop");
    // The clips are in place when the call returns, while the play itself waits for the next
    // frame.
    EXPECT_FALSE(intro->isPlaying());
    Step(0.1f);
    EXPECT_TRUE(intro->isPlaying());
    EXPECT_TRUE(loop->isScheduled());
}

TEST_F(AudioManagerTest, DisablingUnloadsTheMusicBundleAndStopsListening) {
    game::GameManager* g = Game(1.0f, 1.0f);
    AudioManager* m = Manager(0.8f);
    m->LoadBackgroundMusic("Calm");
    AssetBundleHandler* handler = AssetBundleHandler::Instance();
    ASSERT_EQ(handler->ActiveAssetBundleList.size(), 1u);
    // Disabling gives up the music bundle and the subscription to the game manager. Were it still
    // listening, the change to 0.1 would set the loop to 0.08.
    m->SetEnabled(false);
    EXPECT_TRUE(handler->ActiveAssetBundleList.empty());
    EXPECT_EQ(ClipName(loop), "Calm Loop");  // clips already taken stay usable
    g->SetMusicVolume(0.1f);
    EXPECT_FLOAT_EQ(loop->volume, 0.8f);
}

TEST_F(AudioManagerTest, ADuplicateRemovesItselfWithoutTouchingTheMusic) {
    Game(1.0f, 1.0f);
    AudioManager* first = Manager(0.8f);
    first->LoadBackgroundMusic("Calm");
    first->PlayBGM();
    // Saved because building the second manager repoints loop to the duplicate's own source.
    AudioSource* firstLoop = loop;
    AudioManager* second = Manager(0.3f);
    EXPECT_EQ(AudioManager::Instance(), first);
    // Lets the duplicate go. Its removal must not unload "bgm" the way disabling the real manager
    // does, or the first manager would lose its bundle.
    Step();
    Step();
    EXPECT_EQ(AssetBundleHandler::Instance()->ActiveAssetBundleList.size(), 1u);  // "bgm" still loaded
    EXPECT_TRUE(firstLoop->isPlaying());
    (void)second;
}

// ---- absent managers ----

TEST_F(AudioManagerTest, WithoutAGameManagerTheAuthoredVolumeStandsAndNoneIsMade) {
    AudioManager* m = Manager(0.6f);
    EXPECT_FLOAT_EQ(loop->volume, 0.6f);
    EXPECT_FLOAT_EQ(intro->volume, 0.6f);
    m->LoadBackgroundMusic("Calm");
    m->PlayBGM();
    Step(0.1f);
    m->StopBGM(0.5f);
    RunFor(1.0f, 0.1f);
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_FLOAT_EQ(loop->volume, 0.6f);  // the next music is not silent
    // TryGetInstance asks without creating, so the check itself cannot bring a game manager into
    // being.
    EXPECT_EQ(game::GameManager::TryGetInstance(), nullptr);
}

TEST_F(AudioManagerTest, AGameManagerLaterInTheSameSceneIsHeardFromTheStart) {
    // The audio manager is created before the game manager that follows it in the file.
    ASSERT_TRUE(eng::SceneManager::LoadScene("Audio Managers"));
    // By the end of this frame the audio manager has to have found the game manager and applied
    // its volume, without waiting for a volume change.
    Step();
    AudioManager* m = AudioManager::TryGetInstance();
    game::GameManager* g = game::GameManager::TryGetInstance();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(g, nullptr);
    AudioSource* music = m->BGMAudioSource.get();
    EXPECT_FLOAT_EQ(music->volume, g->MusicVolume() * 0.8f);
    // A later change arrives as well, so the manager is subscribed and did not just read the
    // volume once: 0.5 x 0.8 = 0.4.
    g->SetMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(music->volume, 0.4f);
    EXPECT_FLOAT_EQ(m->BGMIntroSource->volume, 0.4f);
}

TEST_F(AudioManagerTest, WithoutABundleHandlerMusicAndBundleSoundsDoNothing) {
    AudioManager* m = Manager();
    // Once destroyed, the handler is not made anew: Instance() returns null. The loads, the
    // delayed play and the bundle sound below all have to cope with that null.
    eng::Destroy(&AssetBundleHandler::Instance()->gameObject());
    Step();
    ASSERT_EQ(AssetBundleHandler::Instance(), nullptr);
    m->LoadBackgroundMusic("Battle");
    m->PlayBGMAsync("Battle");
    m->PlaySound("Chime", "voice");
    Step();
    EXPECT_EQ(loop->clip(), nullptr);
    EXPECT_FALSE(intro->isPlaying());
    EXPECT_TRUE(m->playingSounds().empty());
}

}  // namespace
