/*
 * Runs the smaller sound components against real audio sources and checks what is heard, when and
 * how loud. Most objects are built inactive and switched on last, because the components read
 * their fields and look for their managers when they are enabled. Delays and timers are then moved
 * on frame by frame. Several tests compare the source's play time before and after a call to tell
 * a sound that goes on from one that was started again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/InputSource.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Settings.h"
#include "game/audio_ui/AmbienceAudio.h"
#include "game/audio_ui/AudioManager.h"
#include "game/audio_ui/GameplayAudioManager.h"
#include "game/audio_ui/SimpleAudioHandler.h"
#include "game/story/DialogueManager.h"
#include "game/audio_ui/SimpleSfxPlayer.h"
#include "game/audio_ui/TempAudioController.h"
#include "game/audio_ui/VoicePlayer.h"
#include "game/stages/LevelManager.h"
#include "tests/game/StateOnlyLevel.h"
#include "tests/game/audio_ui/AudioFixture.h"

namespace {

using eng::LogLevel;
using game::AmbienceAudio;

constexpr float kDt = 0.25f;

class Ambience : public game::testing::AudioFixture {
protected:
    // An ambience on a source authored at volume, made before or after the game manager.
    AmbienceAudio* Make(float volume, bool playOnEnable = false) {
        eng::GameObject* holder = MakeObject("Wind");
        // The source's volume becomes the base volume when the ambience wakes, so the volume, the
        // clip and PlayOnEnable must all be set before the object is active.
        holder->SetActive(false);
        eng::AudioSource* s = holder->AddComponent<eng::AudioSource>();
        s->playOnAwake = false;
        s->volume = volume;
        s->loop = true;
        s->SetClip(Clip("Wind", 20.0f));
        AmbienceAudio* a = holder->AddComponent<AmbienceAudio>();
        a->PlayOnEnable = playOnEnable;
        holder->SetActive(true);
        return a;
    }
};

TEST_F(Ambience, FollowsTheGlobalSoundVolumeWithoutARestart) {
    game::GameManager* g = Game(0.5f);
    AmbienceAudio* a = Make(0.6f, true);
    EXPECT_FLOAT_EQ(a->baseVolume(), 0.6f);
    EXPECT_TRUE(a->source()->isPlaying());
    // What is heard is base times global volume, 0.6 * 0.5 = 0.3. The base stays at 0.6, so later
    // changes do not multiply up.
    EXPECT_FLOAT_EQ(a->source()->volume, 0.3f);
    RunFor(1.0f, kDt);
    const float heard = a->source()->time();
    g->SetSfxVolume(1.0f);
    EXPECT_FLOAT_EQ(a->source()->volume, 0.6f);
    EXPECT_TRUE(a->source()->isPlaying());
    // No frame runs between the two readings, so any difference would mean a restart.
    EXPECT_FLOAT_EQ(a->source()->time(), heard);  // not started again
    g->PlaySound = false;  // the sound switch is not the ambience's business
    g->SetSfxVolume(0.5f);
    EXPECT_FLOAT_EQ(a->source()->volume, 0.3f);
}

TEST_F(Ambience, ASecondDelayedStartReplacesTheFirst) {
    Game(1.0f);
    AmbienceAudio* a = Make(0.6f);
    a->PlayAmbience(2.0f);
    RunFor(1.0f, kDt);
    // The first start was due at 2 s; this call, made at 1 s, moves it to 3 s. At 2.5 s there must
    // be silence, and at 3.25 s sound.
    a->PlayAmbience(2.0f);
    RunFor(1.5f, kDt);  // 2.5 s after the first call
    EXPECT_FALSE(a->source()->isPlaying());
    RunFor(0.75f, kDt);
    EXPECT_TRUE(a->source()->isPlaying());
}

TEST_F(Ambience, DisablingCancelsAPendingStart) {
    Game(1.0f);
    AmbienceAudio* a = Make(0.6f);
    a->PlayAmbience(1.0f);
    EXPECT_TRUE(a->startPending());
    a->SetEnabled(false);
    EXPECT_FALSE(a->startPending());
    // Runs well past the second that was asked for, so a start left pending would be heard.
    RunFor(2.0f, kDt);
    EXPECT_FALSE(a->source()->isPlaying());
}

TEST_F(Ambience, WithoutAGameManagerItWarnsAndKeepsTheAuthoredVolume) {
    AmbienceAudio* a = Make(0.6f);
    // With no global volume to multiply by, the source is left as it was authored.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No Game Manager"));
    EXPECT_FLOAT_EQ(a->source()->volume, 0.6f);
}

TEST_F(Ambience, TheVoicePlayerRepeatsOnlyWhileTheBattleRuns) {
    Game(1.0f);
    AmbienceAudio* a = Make(0.6f);
    auto* voice = a->gameObject().AddComponent<game::VoicePlayer>();
    game::LevelManager* level = game::testing::MakeStateOnlyLevel(log);
    level->BattleReady = false;  // the boss warning
    RunFor(1.0f, kDt);
    // The timer begins at its full 30 s and stands still while the battle is not ready, so the
    // wait is not used up during the warning.
    EXPECT_FLOAT_EQ(voice->playTimer(), 30.0f);
    EXPECT_FALSE(a->source()->isPlaying());
    level->BattleReady = true;
    Step(kDt);  // 30.25 > 30: the first running frame plays
    EXPECT_TRUE(a->source()->isPlaying());
    // Playing sets the timer back to 0, and the next repeat has to wait the whole interval.
    EXPECT_FLOAT_EQ(voice->playTimer(), 0.0f);
}

TEST_F(Ambience, ASimpleBattleSoundPlaysWhenEnabled) {
    auto* manager = MakeObject("Gameplay Audio")->AddComponent<game::GameplayAudioManager>();
    manager->AudioListenerTransform = &MakeObject("Listener Point")->transform();
    // The manager must know the sound before the holder is switched on, since the player asks for
    // it by name as soon as it is enabled.
    manager->OtherAudioDataList.push_back(Sound("Exploration Start"));
    eng::GameObject* holder = MakeObject("Start Sound");
    holder->SetActive(false);
    holder->AddComponent<game::SimpleSfxPlayer>()->SfxName = "Exploration Start";
    holder->SetActive(true);
    EXPECT_EQ(manager->playingSounds().size(), 1u);
}

TEST_F(Ambience, KeyBStopsTimeOnlyWithDeveloperKeysOn) {
    auto* temp = MakeObject("Temp Audio")->AddComponent<game::TempAudioController>();
    temp->AudioDataList.push_back(Sound("Test Beep"));
    // The order matters: the pass with the keys off leaves time running and the pool empty, so the
    // second pass starts from the same state.
    for (bool developer : {false, true}) {
        SCOPED_TRACE(developer);
        eng::Settings::SetDeveloperKeys(developer);
        eng::InputSource::PressKey(eng::KeyCode::B);
        Step(kDt);
        // Released in each pass, so that the next press counts as a new one.
        eng::InputSource::ReleaseKey(eng::KeyCode::B);
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), developer ? 0.0f : 1.0f);
        EXPECT_EQ(Pool().activeControllers().size(), developer ? 1u : 0u);
    }
    // Settings and time scale are static, and are put back so that stopped time does not carry
    // over.
    eng::Settings::SetDeveloperKeys(false);
    eng::Time::SetTimeScale(1.0f);
}

TEST_F(Ambience, SceneMusicWaitsForTheDialogueAndTheChapterCard) {
    game::DialogueEngine::DialogueManager* dialogue = game::DialogueEngine::DialogueManager::Instance();
    // The dialogue is active before the music handler wakes, so the handler has something to wait
    // for from its first frame.
    dialogue->SetIsActive(true);
    eng::GameObject* holder = MakeObject("Music");
    holder->SetActive(false);
    auto* handler = holder->AddComponent<game::SimpleAudioHandler>();
    handler->BGMName = "Calm";
    handler->WaitStory = true;
    eng::GameObject* audioHolder = MakeObject("AudioManager");
    audioHolder->SetActive(false);
    auto* loop = MakeObject("BGM Loop")->AddComponent<eng::AudioSource>();
    loop->playOnAwake = false;
    loop->loop = true;
    auto* intro = MakeObject("BGM Intro")->AddComponent<eng::AudioSource>();
    intro->playOnAwake = false;
    auto* audio = audioHolder->AddComponent<game::AudioManager>();
    audio->BGMAudioSource = loop;
    audio->BGMIntroSource = intro;
    // The manager is switched on before the handler, with both of its sources in place.
    audioHolder->SetActive(true);
    holder->SetActive(true);
    RunFor(1.0f, kDt);
    EXPECT_FALSE(loop->isPlaying());
    dialogue->SetIsActive(false);
    Step(kDt);
    EXPECT_TRUE(loop->isPlaying());
    // The handler names only "Calm"; the looping source gets the clip that belongs to it.
    EXPECT_EQ(loop->clip()->name, "Calm Loop");

    handler->SetEnabled(false);  // its music already playing: told, and undisturbed
    handler->WaitStory = false;
    // Enabling asks for the same music again, this time without waiting for the story.
    handler->SetEnabled(true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Same bgm"));
    EXPECT_TRUE(loop->isPlaying());
}

TEST_F(Ambience, TheHealVoiceIsNotRestartedWhileItPlays) {
    auto* temp = MakeObject("Temp Audio")->AddComponent<game::TempAudioController>();
    temp->VoiceSource = temp->gameObject().AddComponent<eng::AudioSource>();
    temp->StartVoice = Clip("Start", 2.0f);
    temp->LoseVoice = Clip("Lose", 2.0f);
    temp->HealVoice = Clip("Heal", 2.0f);
    temp->PlayHealVoice();
    // Lets some of the clip play, because a restart would put the time back to 0 and could not be
    // seen from 0 itself.
    Step(kDt);
    const float heard = temp->VoiceSource->time();
    temp->PlayHealVoice();
    EXPECT_FLOAT_EQ(temp->VoiceSource->time(), heard);
    // Unlike the heal voice, these cut in at once: the 2 s heal clip has not finished when "Lose"
    // takes its place.
    temp->PlayVoice(false);
    EXPECT_EQ(temp->VoiceSource->clip()->name, "Lose");
    temp->PlayVoice(true);
    EXPECT_EQ(temp->VoiceSource->clip()->name, "Start");
}

}  // namespace
