#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class GameManager;

// An ambient sound or voice line on its own (unpooled) source, kept at the global
// sound-effect volume. The sound switch does not silence it.
class AmbienceAudio : public eng::Behaviour {
public:
    bool PlayOnEnable = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // After delay seconds (a newer call replaces a pending one), or at once.
    void PlayAmbience(float delay = 0.0f);
    void StopAmbience();

    eng::AudioSource* source() const { return _audioSource.get(); }
    float baseVolume() const { return _volume; }
    bool startPending() const;

    static void Reflect(eng::TypeBuilder<AmbienceAudio>& t);

private:
    void StartNow();
    void OnSfxVolumeChange(float volume);
    void CancelPendingStart();

    eng::Ref<eng::AudioSource> _audioSource;
    float _volume = 1.0f;
    eng::Ref<GameManager> _subscribedTo;
    int _pendingStart = 0;  // the tween id of a delayed start; 0 for none
};

}  // namespace game
