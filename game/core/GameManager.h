#pragma once
#include "engine/core/Event.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/core/GameplayEvent.h"
#include "game/core/GameplayEventTypes.h"
#include "game/core/PauseMethods.h"
#include "game/core/PersistentSingleton.h"
#include "game/core/ZoEventListener.h"

namespace game {

// Global settings (music switch, music and sound-effect volumes, target frame rate) and the
// pause state. Volumes come from the save record and go back into it.
class GameManager : public PersistentSingleton<GameManager>, public ZoEventListener<GameplayEvent> {
public:
    // Frame rate asked of the engine on the first frame.
    int TargetFrameRate = 300;
    eng::Event<bool> OnMusicStateChange;
    // Sound effects play at volume 0 while false.
    bool PlaySound = true;
    eng::Event<float> OnMusicVolumeChange;
    eng::Event<float> OnSfxVolumeChange;
    GameplayEventTypes CurrentGameplayEventType = GameplayEventTypes::PrepareBattle;

    void Awake() override;
    void OnZoEvent(GameplayEvent gameEvent) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool pause) override;

    bool PlayMusic() const { return _playMusic; }
    void SetPlayMusic(bool value);
    // Taken from the save record on the first read.
    float MusicVolume();
    // Raises the change event also for an unchanged value, and writes the value into the
    // save record at once.
    void SetMusicVolume(float value);
    float SfxVolume();
    void SetSfxVolume(float value);

    bool Paused() const { return _paused; }
    void SetPaused(bool value) { _paused = value; }

    // Stops game time, raises the Pause phase and takes control from the player; nothing
    // while time is already stopped.
    void Pause(PauseMethods pauseMethod);
    // Restarts time at scale 1, raises UnPause and gives control back; nothing while time runs.
    void UnPause(PauseMethods pauseMethod);

    static void Reflect(eng::TypeBuilder<GameManager>& b);

private:
    bool IsLive() const;
    // Both volumes into the live save record.
    void WriteVolumes();

    bool _playMusic = true;
    float _musicVolume = -1.0f;  // below 0: not yet taken from the save record
    float _sfxVolume = -1.0f;
    bool _paused = false;
    GameplayEventTypes _lastGameplayEventType = GameplayEventTypes::PrepareBattle;
};

}  // namespace game
