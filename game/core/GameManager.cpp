/*
 * Keeps the live manager's volumes and pause state, and mirrors the volumes into the active player
 * record of DataManager. Awake takes the volumes from the record and passes them through the
 * setters, so that change listeners hear the loaded values. From then on the setters write back at
 * once, and losing focus, an application pause or being disabled writes both again. Pause and
 * UnPause switch the time scale and raise a GameplayEvent, which OnZoEvent turns into the current
 * phase.
 */
#include "game/core/GameManager.h"

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/characters/InputManager.h"
#include "game/core/DataManager.h"
#include "game/core/EventRegister.h"

namespace game {
namespace {

PlayerData* LiveRecord() {
    DataManager* data = DataManager::Instance();
    return data ? &data->ActivePlayerData : nullptr;
}

}  // namespace

void GameManager::Awake() {
    PersistentSingleton<GameManager>::Awake();
    // A copy that is not the registered instance stops here, so it neither touches the record nor
    // raises volume events.
    if (!IsLive()) return;
    // Reaching the record makes the data manager (and so loads the save) when there is none.
    if (PlayerData* record = LiveRecord()) {
        // Both values are copied out before the first setter runs, because that setter writes to
        // the record and raises an event; a music listener cannot alter the sound-effect volume
        // applied below.
        const float music = record->MusicVolume;
        const float sfx = record->SfxVolume;
        SetMusicVolume(music);
        SetSfxVolume(sfx);
    }
}

void GameManager::Start() {
    if (IsLive()) eng::Application::SetTargetFrameRate(TargetFrameRate);
}

void GameManager::OnEnable() {
    if (IsLive()) EventRegister::ZoEventStartListening<GameplayEvent>(*this);
}

void GameManager::OnDisable() {
    // Stopping is harmless for a listener that never started.
    EventRegister::ZoEventStopListening<GameplayEvent>(*this);
    if (IsLive()) WriteVolumes();
}

void GameManager::OnApplicationFocus(bool focus) {
    if (!focus && IsLive()) WriteVolumes();
}

void GameManager::OnApplicationPause(bool pause) {
    if (pause && IsLive()) WriteVolumes();
}

bool GameManager::IsLive() const { return Instance() == this; }

void GameManager::WriteVolumes() {
    // Read through the getters, not the fields: a volume still at -1 is first filled from the
    // record, so a saved 0.8 is written back as 0.8 and not replaced by -1.
    const float music = MusicVolume();
    const float sfx = SfxVolume();
    if (PlayerData* record = LiveRecord()) {
        record->MusicVolume = music;
        record->SfxVolume = sfx;
    }
}

void GameManager::SetPlayMusic(bool value) {
    _playMusic = value;
    if (OnMusicStateChange.HasListeners()) OnMusicStateChange.Raise(value);
}

float GameManager::MusicVolume() {
    // Without a record the result stays -1, and the next call tries again.
    if (_musicVolume < 0.0f) {
        if (PlayerData* record = LiveRecord()) _musicVolume = record->MusicVolume;
    }
    return _musicVolume;
}

void GameManager::SetMusicVolume(float value) {
    _musicVolume = value;
    // Into the record at once, so a save made before this manager hears of a focus loss
    // (the data manager saves first) still holds it.
    if (PlayerData* record = LiveRecord()) record->MusicVolume = value;
    if (OnMusicVolumeChange.HasListeners()) OnMusicVolumeChange.Raise(value);
}

float GameManager::SfxVolume() {
    if (_sfxVolume < 0.0f) {
        if (PlayerData* record = LiveRecord()) _sfxVolume = record->SfxVolume;
    }
    return _sfxVolume;
}

void GameManager::SetSfxVolume(float value) {
    _sfxVolume = value;
    if (PlayerData* record = LiveRecord()) record->SfxVolume = value;
    if (OnSfxVolumeChange.HasListeners()) OnSfxVolumeChange.Raise(value);
}

void GameManager::Pause(PauseMethods) {
    // A repeated Pause has to end here. Otherwise OnZoEvent would remember Pause itself as the
    // phase to return to, and UnPause could not bring the battle phase back.
    if (!(eng::Time::timeScale() > 0.0f)) return;
    eng::Time::SetTimeScale(0.0f);
    GameplayEvent::Trigger(GameplayEventTypes::Pause);
    if (GameManager* manager = Instance()) manager->SetPaused(true);
    if (InputManager* input = InputManager::Instance()) input->ControlPermit = false;
}

void GameManager::UnPause(PauseMethods) {
    if (eng::Time::timeScale() > 0.0f) return;
    eng::Time::SetTimeScale(1.0f);
    GameplayEvent::Trigger(GameplayEventTypes::UnPause);
    SetPaused(false);
    if (InputManager* input = InputManager::Instance()) input->ControlPermit = true;
}

void GameManager::OnZoEvent(GameplayEvent gameEvent) {
    switch (gameEvent.EventType) {
        case GameplayEventTypes::PrepareBattle:
        case GameplayEventTypes::InBattle:
            CurrentGameplayEventType = gameEvent.EventType;
            break;
        case GameplayEventTypes::Pause:
            // Saved before the next line overwrites it: pausing during InBattle remembers
            // InBattle, and the later UnPause raises InBattle again.
            _lastGameplayEventType = CurrentGameplayEventType;
            CurrentGameplayEventType = GameplayEventTypes::Pause;
            break;
        case GameplayEventTypes::UnPause:
            // Comes back through this handler and makes the remembered phase current again.
            GameplayEvent::Trigger(_lastGameplayEventType);
            break;
        default:
            break;
    }
}

void GameManager::Reflect(eng::TypeBuilder<GameManager>& b) {
    b.Field("TargetFrameRate", &GameManager::TargetFrameRate)
        .Field("PlaySound", &GameManager::PlaySound)
        .Method("Pause", &GameManager::Pause)
        .Method("UnPause", &GameManager::UnPause);
}

ENG_REGISTER(GameManager, eng::Behaviour)

}  // namespace game
