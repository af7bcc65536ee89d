/*
 * Plays one audio source at its own base volume times the game's effect volume. Awake stores the
 * base volume, which a start on enable then uses. While enabled, the component listens for volume
 * changes and rescales the source. A delayed start is a tween whose id is kept, so that disabling
 * can cancel it.
 */
#include "game/audio_ui/AmbienceAudio.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweening.h"
#include "game/core/GameManager.h"

namespace game {

void AmbienceAudio::Awake() {
    _audioSource = GetComponent<eng::AudioSource>();
    // Read before the source's volume is overwritten below. Later volumes are worked out from this
    // base, so scaling never piles up: base 0.8 at effect volume 0.5 gives 0.4, and back at 1.0
    // gives 0.8 again.
    if (_audioSource) _volume = _audioSource->volume;
    GameManager* game = GameManager::TryGetInstance();
    if (!game) {
        eng::Log::Warning("No Game Manager");
        return;
    }
    if (_audioSource) _audioSource->volume = _volume * game->SfxVolume();
}

void AmbienceAudio::OnEnable() {
    if (GameManager* game = GameManager::TryGetInstance()) {
        game->OnSfxVolumeChange.Add(this, &AmbienceAudio::OnSfxVolumeChange);
        _subscribedTo = game;
    }
    if (PlayOnEnable) PlayAmbience(0.0f);
}

void AmbienceAudio::OnDisable() {
    // Unsubscribes from the manager joined in OnEnable, not from whichever instance is current
    // now.
    if (_subscribedTo) _subscribedTo->OnSfxVolumeChange.Remove(this, &AmbienceAudio::OnSfxVolumeChange);
    _subscribedTo.reset();
    // A start still waiting would otherwise sound from a disabled ambience.
    CancelPendingStart();
}

// The id alone is not enough: a kill by target elsewhere can end the tween without clearing it.
bool AmbienceAudio::startPending() const { return _pendingStart != 0 && eng::tween::IsTweening(_pendingStart); }

void AmbienceAudio::CancelPendingStart() {
    if (_pendingStart != 0) eng::tween::Kill(_pendingStart);
    _pendingStart = 0;
}

void AmbienceAudio::StartNow() {
    _pendingStart = 0;
    if (!_audioSource) return;
    GameManager* game = GameManager::TryGetInstance();
    _audioSource->volume = _volume * (game ? game->SfxVolume() : 1.0f);
    _audioSource->Play();
}

void AmbienceAudio::PlayAmbience(float delay) {
    if (delay <= 0.0f) {
        StartNow();
        return;
    }
    eng::GameObject* holder = _audioSource ? &_audioSource->gameObject() : &gameObject();
    eng::tween::KillTarget(holder);
    _pendingStart = 0;
    // The callback holds a Ref instead of this, because the component may be destroyed before the
    // delay runs out.
    eng::Ref<AmbienceAudio> self(this);
    _pendingStart = eng::tween::DelayedCall(delay, [self] {
                        if (self) self->StartNow();
                    })
                        .SetTarget(holder)
                        .id();
}

void AmbienceAudio::StopAmbience() {
    if (_audioSource) _audioSource->Stop();
}

void AmbienceAudio::OnSfxVolumeChange(float volume) {
    if (_audioSource) _audioSource->volume = _volume * volume;
}

void AmbienceAudio::Reflect(eng::TypeBuilder<AmbienceAudio>& t) {
    t.Field("PlayOnEnable", &AmbienceAudio::PlayOnEnable)
        .Method("PlayAmbience", &AmbienceAudio::PlayAmbience)
        .Method("StopAmbience", &AmbienceAudio::StopAmbience);
}

ENG_REGISTER(AmbienceAudio, eng::Behaviour)

}  // namespace game
