#include "game/audio_ui/AudioSourceBehaviour.h"

#include "game/core/GameManager.h"

namespace game {

void AudioSourceBehaviour::OnBehaviourPlay(const eng::SequenceFrame& frame) {
    eng::SequenceClipBehaviour::OnBehaviourPlay(frame);
    GameManager* gm = GameManager::TryGetInstance();
    if (!gm) return;
    // Read once per clip start: a change while the clip plays shows at the next clip.
    if (IsMusic) {
        _volumeMultiplier = (gm->PlayMusic() ? 1.0f : 0.0f) * gm->MusicVolume();
    } else {
        _volumeMultiplier = (gm->PlaySound ? 1.0f : 0.0f) * gm->SfxVolume();
    }
}

void AudioSourceBehaviour::ProcessFrame(const eng::SequenceFrame& frame, eng::Object* binding) {
    eng::SequenceClipBehaviour::ProcessFrame(frame, binding);
    // The track's mixer writes the volume: a second writer here would leave the mixer
    // taking this clip's value for the source's own.
    _source = dynamic_cast<eng::AudioSource*>(binding);
}

void AudioSourceBehaviour::Reflect(eng::TypeBuilder<AudioSourceBehaviour>& t) {
    t.Field("volume", &AudioSourceBehaviour::volume).Field("IsMusic", &AudioSourceBehaviour::IsMusic);
}

ENG_REGISTER_STRUCT(AudioSourceBehaviour)

}  // namespace game
