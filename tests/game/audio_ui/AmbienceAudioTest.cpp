#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/InputSource.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Settings.h"
#include "game/audio_ui/AmbienceAudio.h"
#include "game/audio_ui/GameplayAudioManager.h"
#include "game/audio_ui/SimpleSfxPlayer.h"
#include "game/audio_ui/TempAudioController.h"
#include "game/audio_ui/VoicePlayer.h"
#include "game/stages/LevelManager.h"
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
    EXPECT_FLOAT_EQ(a->source()->volume, 0.3f);
    RunFor(1.0f, kDt);
    const float heard = a->source()->time();
    g->SetSfxVolume(1.0f);
    EXPECT_FLOAT_EQ(a->source()->volume, 0.6f);
    EXPECT_TRUE(a->source()->isPlaying());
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
    RunFor(2.0f, kDt);
    EXPECT_FALSE(a->source()->isPlaying());
}

TEST_F(Ambience, WithoutAGameManagerItWarnsAndKeepsTheAuthoredVolume) {
    AmbienceAudio* a = Make(0.6f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No Game Manager"));
    EXPECT_FLOAT_EQ(a->source()->volume, 0.6f);
}

TEST_F(Ambience, TheVoicePlayerRepeatsOnlyWhileTheBattleRuns) {
    Game(1.0f);
    AmbienceAudio* a = Make(0.6f);
    auto* voice = a->gameObject().AddComponent<game::VoicePlayer>();
    game::LevelManager* level = MakeObject("Level")->AddComponent<game::LevelManager>();
    level->BattleReady = false;  // the boss warning
    RunFor(1.0f, kDt);
    EXPECT_FLOAT_EQ(voice->playTimer(), 30.0f);
    EXPECT_FALSE(a->source()->isPlaying());
    level->BattleReady = true;
    Step(kDt);  // 30.25 > 30: the first running frame plays
    EXPECT_TRUE(a->source()->isPlaying());
    EXPECT_FLOAT_EQ(voice->playTimer(), 0.0f);
}

TEST_F(Ambience, ASimpleBattleSoundPlaysWhenEnabled) {
    auto* manager = MakeObject("Gameplay Audio")->AddComponent<game::GameplayAudioManager>();
    manager->AudioListenerTransform = &MakeObject("Listener Point")->transform();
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
    for (bool developer : {false, true}) {
        SCOPED_TRACE(developer);
        eng::Settings::SetDeveloperKeys(developer);
        eng::InputSource::PressKey(eng::KeyCode::B);
        Step(kDt);
        eng::InputSource::ReleaseKey(eng::KeyCode::B);
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), developer ? 0.0f : 1.0f);
        EXPECT_EQ(Pool().activeControllers().size(), developer ? 1u : 0u);
    }
    eng::Settings::SetDeveloperKeys(false);
    eng::Time::SetTimeScale(1.0f);
}

}  // namespace
