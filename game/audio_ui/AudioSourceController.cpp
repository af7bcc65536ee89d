#include "game/audio_ui/AudioSourceController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/audio_ui/AudioPoolManager.h"
#include "game/core/GameManager.h"

namespace game {

void AudioSourceController::Awake() {
    _transform = &transform();
    eng::AudioSource* source = GetComponent<eng::AudioSource>();
    if (!source) {
        source = gameObject().AddComponent<eng::AudioSource>();
        source->playOnAwake = false;
    }
    _source = source;
}

void AudioSourceController::SetSourceProperties(eng::Ref<eng::AudioClip> clip, float volume, float pitch, bool loop,
                                                float spatialBlend, eng::AudioRolloffMode rolloff) {
    _volume = volume;
    if (!_source) return;
    _source->SetClip(clip);
    _source->volume = volume;
    _source->pitch = pitch;
    _source->loop = loop;
    _source->spatialBlend = spatialBlend;
    _source->rolloffMode = rolloff;
    _source->minDistance = 4.0f;
    _source->maxDistance = 12.0f;
}

void AudioSourceController::SetPosition(const eng::Vector3& position) { transform().SetPosition(position); }

void AudioSourceController::SetParent(eng::GameObject* parent) { _parentObject = parent; }

void AudioSourceController::ApplyVolume() {
    GameManager* game = GameManager::TryGetInstance();
    if (!game || !_source) return;
    _source->volume = _volume * game->SfxVolume() * (game->PlaySound ? 1.0f : 0.0f);
}

void AudioSourceController::Play() {
    // Played again while fading out: the new start wins, and the old fade must not end it.
    if (isFading()) {
        StopFade();
        if (_source) _source->volume = _volume;
    }
    _claimed = true;
    ApplyVolume();
    if (_source) _source->Play();
    _isPlaying = true;
}

void AudioSourceController::Stop(bool fadeOut, float fadeTime) {
    _isPlaying = false;
    // Nothing to end on a source that is idle in the pool.
    if (!Live()) return;
    if (fadeOut && fadeTime > 0.0f && gameObject().activeInHierarchy()) {
        if (isFading()) return;  // a second request leaves the running fade to release it once
        _fadeOutRoutine = StartRoutine(FadeOut(fadeTime));
        return;
    }
    Release();
}

void AudioSourceController::Stop(unsigned token, bool fadeOut, float fadeTime) {
    if (token != _playToken) return;  // that play is over; the source may be someone else's now
    Stop(fadeOut, fadeTime);
}

eng::Routine AudioSourceController::FadeOut(float fadeTime) {
    const float startVolume = _source ? _source->volume : 0.0f;
    while (_source && _source->volume > 0.0f) {
        const float step = startVolume * eng::Time::unscaledDeltaTime() / fadeTime;
        _source->volume = eng::Mathf::Max(_source->volume - step, 0.0f);
        co_await eng::NextFrame{};
    }
    // The pooled source must not be left silent for its next sound.
    if (_source) _source->volume = startVolume;
    _fadeOutRoutine.reset();
    Release();
}

void AudioSourceController::StopFade() {
    if (_fadeOutRoutine.running()) StopRoutine(_fadeOutRoutine);
    _fadeOutRoutine.reset();
}

bool AudioSourceController::Live() const {
    if (_claimed) return true;
    AudioPoolManager* pool = AudioPoolManager::TryGetInstance();
    return pool && pool->IsHandedOut(*this);
}

void AudioSourceController::Release() {
    // Once released, a fade still waiting for this sound never acts again.
    StopFade();
    _isPlaying = false;
    ++_playToken;
    if (_source) _source->Stop();
    OnAudioStop.Raise(*this);
    _claimed = false;
    _parentObject.reset();
    if (AudioPoolManager* pool = AudioPoolManager::TryGetInstance()) pool->PutController(this);
}

void AudioSourceController::Reset() {
    _claimed = false;
    _parentObject.reset();
}

void AudioSourceController::LateUpdate() {
    // A one-shot clip has ended (or the clip slot held nothing): back to the pool.
    if (_claimed && (!_source || !_source->isPlaying())) {
        _isPlaying = false;
        Stop(false, 0.0f);
        return;
    }
    if (_parentObject) transform().SetPosition(_parentObject->transform().position());
    // Loops follow changes of the sound-effect volume; a fading source has _isPlaying clear.
    if (_source && _source->loop && _source->isPlaying() && _isPlaying) ApplyVolume();
}

void AudioSourceController::OnDisable() {
    OnAudioStop.Clear();
    StopFade();
}

void AudioSourceController::Reflect(eng::TypeBuilder<AudioSourceController>& t) {
    t.Method("Play", &AudioSourceController::Play).Method("Reset", &AudioSourceController::Reset);
}

ENG_REGISTER(AudioSourceController, eng::Behaviour)

}  // namespace game
