#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRolloffMode.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace eng {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace eng

namespace game {

// One pooled audio source. Whoever starts a sound subscribes to OnAudioStop and forgets the
// controller when it is raised; the controller then goes back to the pool by itself.
class AudioSourceController : public eng::Behaviour {
public:
    // Raised once per sound when it stops: at once, at the end of a fade, at the end of a
    // one-shot clip, or when the pool takes the source for a more important sound.
    eng::Event<AudioSourceController&> OnAudioStop;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    // Also fixes the distances of the roll-off at 4 and 12, on every pooled source.
    void SetSourceProperties(eng::Ref<eng::AudioClip> clip, float volume, float pitch, bool loop,
                             float spatialBlend, eng::AudioRolloffMode rolloff = eng::AudioRolloffMode::Linear);
    void SetPosition(const eng::Vector3& position);
    // The object whose position the source copies every frame until it stops.
    void SetParent(eng::GameObject* parent);
    // Starts the sound at its volume times the global sound-effect volume.
    void Play();
    // At once, or faded out over fadeTime seconds of unscaled time (so also while the game
    // is paused). A fade of no length stops at once.
    void Stop(bool fadeOut = false, float fadeTime = 0.0f);
    // Stop for an owner that kept the source: acts only while the play it was given is
    // still the source's current one, so a late stop never cuts the next owner's sound.
    void Stop(unsigned token, bool fadeOut, float fadeTime);
    void Reset();

    // Changes when a sound ends: an owner keeps it with the source and stops through it.
    unsigned playToken() const { return _playToken; }

    eng::AudioSource* source() const { return _source.get(); }
    eng::GameObject* parentObject() const { return _parentObject.get(); }
    bool claimed() const { return _claimed; }
    // The sound counts as playing: set by Play, cleared by Stop and when the clip ends.
    bool isPlaying() const { return _isPlaying; }
    bool isFading() const { return _fadeOutRoutine.running(); }
    // The sound's own linear volume, before the global volume.
    float volume() const { return _volume; }

    static void Reflect(eng::TypeBuilder<AudioSourceController>& t);

private:
    eng::Routine FadeOut(float fadeTime);
    // The end of every handed-out sound.
    void Release();
    // Handed out by the pool or started, and not released since.
    bool Live() const;
    void ApplyVolume();
    void StopFade();

    eng::Ref<eng::AudioSource> _source;
    eng::Ref<eng::Transform> _transform;
    eng::Ref<eng::GameObject> _parentObject;
    bool _claimed = false;
    eng::RoutineHandle _fadeOutRoutine;
    float _volume = 1.0f;
    bool _isPlaying = false;
    unsigned _playToken = 0;
};

}  // namespace game
