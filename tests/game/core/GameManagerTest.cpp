/*
 * Checks how GameManager holds volumes, phase and pause state, and how it shares the volumes with
 * the save record that DataManager keeps. Volumes come from the record when the manager is
 * created, or at a read before that, and go back through the setters, on disabling and on an
 * application pause; writing the file is the data manager's part. What ends up in the file
 * therefore depends on which manager hears an application event first, so some tests make the data
 * manager first on purpose. Phases travel over the event bus, where a recorder notes the order in
 * which a later listener hears them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/characters/InputManager.h"
#include "game/core/EventRegister.h"
#include "game/core/GameManager.h"
#include "engine/scene/SceneManager.h"
#include "tests/game/core/SaveFixture.h"

namespace {

using game::GameManager;
using game::GameplayEvent;
using game::GameplayEventTypes;
using game::PauseMethods;

// Every phase raised on the bus, in the order this listener hears them.
struct PhaseRecorder : game::ZoEventListener<GameplayEvent> {
    std::vector<GameplayEventTypes> heard;
    void OnZoEvent(GameplayEvent e) override { heard.push_back(e.EventType); }
};

class GameManagerTest : public game::testing::SaveFixture {
protected:
    // The bus must let go of the recorder before it is destroyed; a destructor's body runs before
    // the members go. This also runs for tests that never started listening.
    ~GameManagerTest() override { game::EventRegister::ZoEventStopListening<GameplayEvent>(recorder); }
    PhaseRecorder recorder;
};

TEST_F(GameManagerTest, VolumesComeFromTheSaveRecordThroughTheSetters) {
    {
        game::PlayerData d;
        // The file has to exist before any manager does, because the data manager loads it when it
        // is made.
        d.MusicVolume = 0.3f;
        d.SfxVolume = 0.6f;
        ExpectASave();
        ASSERT_TRUE(eng::Files::WriteBytes(SavePath(), game::DataManager::EncodeSave(d).value()));
    }
    std::vector<float> music;
    eng::GameObject* holder = MakeObject("GameManager");
    holder->SetActive(false);
    GameManager* g = holder->AddComponent<GameManager>();
    // Attached while the holder is inactive; the creation step raises the event, and a later
    // listener would miss it.
    g->OnMusicVolumeChange.Add([&](float v) { music.push_back(v); });
    holder->SetActive(true);  // reaching the record makes the data manager, which loads the save
    // One entry means one raise. The value is stored and read back without arithmetic, so
    // comparing floats exactly is fine.
    EXPECT_EQ(music, std::vector<float>{0.3f});
    EXPECT_EQ(g->MusicVolume(), 0.3f);
    EXPECT_EQ(g->SfxVolume(), 0.6f);
}

TEST_F(GameManagerTest, TheFrameRateIsAskedForOnTheFirstFrame) {
    GameManager* g = GameManager::Instance();
    g->TargetFrameRate = 120;
    // Still -1 although the manager exists: the rate is applied on its first frame, which leaves
    // time to change TargetFrameRate after creation.
    EXPECT_EQ(eng::Application::targetFrameRate(), -1);
    Step();
    EXPECT_EQ(eng::Application::targetFrameRate(), 120);
}

TEST_F(GameManagerTest, SettingAVolumeRaisesItsEventEvenWhenUnchanged) {
    GameManager* g = GameManager::Instance();
    int sfxRaised = 0;
    int musicRaised = 0;
    std::vector<bool> music;
    g->OnSfxVolumeChange.Add([&](float) { ++sfxRaised; });
    g->OnMusicVolumeChange.Add([&](float) { ++musicRaised; });
    g->OnMusicStateChange.Add([&](bool on) { music.push_back(on); });
    // Setting the value just read guarantees that neither call changes anything, yet each must
    // raise the event.
    const float current = g->SfxVolume();
    g->SetSfxVolume(current);
    g->SetSfxVolume(current);
    EXPECT_EQ(sfxRaised, 2);
    EXPECT_EQ(musicRaised, 0);
    g->SetPlayMusic(false);
    g->SetPlayMusic(false);
    EXPECT_EQ(music, (std::vector<bool>{false, false}));
    EXPECT_FALSE(g->PlayMusic());
}

TEST_F(GameManagerTest, AVolumeReadBeforeTheCreationStepIsTakenFromTheRecordOnceAndKept) {
    game::DataManager* data = Manager();
    data->ActivePlayerData.MusicVolume = 0.4f;
    eng::GameObject* holder = MakeObject("GameManager");
    // The holder stays inactive for the whole test, so the creation step never runs and the getter
    // itself has to fetch the value. It reads 0.4 once and does not follow the record to 0.9.
    holder->SetActive(false);
    GameManager* g = holder->AddComponent<GameManager>();  // not yet made
    EXPECT_EQ(g->MusicVolume(), 0.4f);
    data->ActivePlayerData.MusicVolume = 0.9f;
    EXPECT_EQ(g->MusicVolume(), 0.4f);
}

TEST_F(GameManagerTest, AVolumeSetJustBeforeAFocusLossIsInTheSaveWrittenForIt) {
    game::DataManager* data = Manager();  // made first, so it hears the focus loss first
    GameManager* g = GameManager::Instance();
    // The data manager saves first on focus loss, so the setter must put the volume into the
    // record at once. Waiting for the manager's own focus handling would save the old value.
    g->SetMusicVolume(0.2f);
    g->SetSfxVolume(0.35f);
    eng::Application::SendFocus(false);
    const game::PlayerData saved = FileRecord().value();
    EXPECT_EQ(saved.MusicVolume, 0.2f);
    EXPECT_EQ(saved.SfxVolume, 0.35f);
    EXPECT_EQ(data->ActivePlayerData.MusicVolume, 0.2f);
}

TEST_F(GameManagerTest, OnDisableTheVolumesGoIntoTheRecordNotTheFile) {
    game::DataManager* data = Manager();
    GameManager* g = GameManager::Instance();
    g->SetMusicVolume(0.5f);
    data->ActivePlayerData.MusicVolume = 0.8f;  // changed behind the manager's back
    // The file now holds 0.8 and the manager 0.5. Disabling copies 0.5 into the record without
    // saving, so the file keeps 0.8.
    data->Save();
    g->SetEnabled(false);
    EXPECT_EQ(data->ActivePlayerData.MusicVolume, 0.5f);
    EXPECT_EQ(FileRecord()->MusicVolume, 0.8f);
    data->ActivePlayerData.MusicVolume = 0.7f;
    // A disabled manager still hears the application pause, which is how 0.5 returns to the record
    // after 0.7 was saved.
    eng::Application::SendPause(true);  // the data manager saves 0.7, then the manager writes its own
    EXPECT_EQ(FileRecord()->MusicVolume, 0.7f);
    EXPECT_EQ(data->ActivePlayerData.MusicVolume, 0.5f);
}

TEST_F(GameManagerTest, PauseAndUnPauseRestoreThePhaseThroughTheNestedRaise) {
    GameManager* g = GameManager::Instance();
    game::EventRegister::ZoEventStartListening<GameplayEvent>(recorder);  // after the manager
    GameplayEvent::Trigger(GameplayEventTypes::InBattle);
    EXPECT_EQ(g->CurrentGameplayEventType, GameplayEventTypes::InBattle);

    // The phase before the pause, InBattle, is remembered here and raised again by UnPause.
    g->Pause(PauseMethods::PauseMenu);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_TRUE(g->Paused());
    EXPECT_EQ(g->CurrentGameplayEventType, GameplayEventTypes::Pause);
    game::InputManager* input = game::InputManager::TryGetInstance();
    ASSERT_NE(input, nullptr) << "pausing makes the scene's input manager";
    EXPECT_FALSE(input->ControlPermit);

    // A second pause must not take Pause itself as the phase to return to. The single Pause entry
    // in the recorded list shows that it raised nothing.
    g->Pause(PauseMethods::NoPauseMenu);  // stopped already: nothing
    g->UnPause(PauseMethods::PauseMenu);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(g->Paused());
    EXPECT_TRUE(input->ControlPermit);
    EXPECT_EQ(g->CurrentGameplayEventType, GameplayEventTypes::InBattle);
    // The manager hears UnPause first and raises the remembered phase from inside it.
    EXPECT_EQ(recorder.heard,
              (std::vector<GameplayEventTypes>{GameplayEventTypes::InBattle, GameplayEventTypes::Pause,
                                               GameplayEventTypes::InBattle, GameplayEventTypes::UnPause}));

    g->UnPause(PauseMethods::PauseMenu);  // running: nothing
    EXPECT_EQ(recorder.heard.size(), 4u);
}

TEST_F(GameManagerTest, UnPauseLeavesAnotherTimeScaleAlone) {
    GameManager* g = GameManager::Instance();
    game::EventRegister::ZoEventStartListening<GameplayEvent>(recorder);
    // Slow motion, not a pause: UnPause must neither set the scale to 1 nor raise a phase.
    eng::Time::SetTimeScale(0.5f);
    g->UnPause(PauseMethods::PauseMenu);
    EXPECT_EQ(eng::Time::timeScale(), 0.5f);
    EXPECT_TRUE(recorder.heard.empty());
    // The time scale is static, so it is put back to normal.
    eng::Time::SetTimeScale(1.0f);
}

TEST_F(GameManagerTest, ADisabledManagerNoLongerFollowsThePhases) {
    GameManager* g = GameManager::Instance();
    g->SetEnabled(false);
    GameplayEvent::Trigger(GameplayEventTypes::InBattle);
    // PrepareBattle is the phase a new manager starts with, so the event did not reach it.
    EXPECT_EQ(g->CurrentGameplayEventType, GameplayEventTypes::PrepareBattle);
    g->SetEnabled(true);
    GameplayEvent::Trigger(GameplayEventTypes::InBattle);
    EXPECT_EQ(g->CurrentGameplayEventType, GameplayEventTypes::InBattle);
}

}  // namespace

namespace {

// The game manager's creation step runs first and reaches the data manager before that
// one's own step: the record it gets must be the loaded one, and quitting must save the
// player's volumes, not the defaults.
TEST_F(GameManagerTest, ASceneListingTheGameManagerFirstStillReadsTheLoadedRecord) {
    {
        game::PlayerData d;
        d.MusicVolume = 0.3f;
        d.SfxVolume = 0.6f;
        // Stands for the rest of the record: a default record saved over the loaded one would lose
        // the 77.
        d.Money = 77;
        ExpectASave();
        ASSERT_TRUE(eng::Files::WriteBytes(SavePath(), game::DataManager::EncodeSave(d).value()));
    }
    ASSERT_TRUE(eng::SceneManager::LoadScene("Managers Reversed"));
    // The frame lets the loaded scene's managers come up before Instance is asked for them.
    Step();
    GameManager* g = GameManager::Instance();
    game::DataManager* m = game::DataManager::Instance();
    ASSERT_TRUE(g && m);
    EXPECT_EQ(g->MusicVolume(), 0.3f);
    EXPECT_EQ(g->SfxVolume(), 0.6f);
    EXPECT_EQ(m->ActivePlayerData.Money, 77);
    // Plays the quit, which writes the save. The manager pointers must not be used after it, so
    // the checks below read the file.
    ShutdownRuntime();
    const auto saved = game::DataManager::ReadSaveFile(SavePath());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->MusicVolume, 0.3f);
    EXPECT_EQ(saved->SfxVolume, 0.6f);
    EXPECT_EQ(saved->Money, 77);
}

}  // namespace
