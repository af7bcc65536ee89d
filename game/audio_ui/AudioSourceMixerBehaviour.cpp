#include "game/audio_ui/AudioSourceMixerBehaviour.h"

#include "engine/core/Mathf.h"
#include "game/audio_ui/AudioSourceBehaviour.h"

namespace game {

void AudioSourceMixerBehaviour::ProcessFrame(const eng::SequenceFrame&, std::span<const eng::SequenceMixerInput> inputs,
                                             eng::Object* binding) {
    m_TrackBinding = dynamic_cast<eng::AudioSource*>(binding);
    if (!m_TrackBinding) return;
    // A volume other than our last write was set by someone else: that is the source's own.
    if (!eng::Mathf::Approximately(m_TrackBinding->volume, m_AssignedVolume)) m_DefaultVolume = m_TrackBinding->volume;

    float sum = 0.0f;
    float total = 0.0f;
    for (const eng::SequenceMixerInput& input : inputs) {
        const auto* clip = dynamic_cast<const AudioSourceBehaviour*>(input.behaviour);
        if (!clip) continue;
        // The one writer of the source: each clip's volume with its setting factor.
        sum += input.weight * clip->volume * clip->volumeMultiplier();
        total += input.weight;
    }
    m_AssignedVolume = sum + (1.0f - total) * m_DefaultVolume;
    m_TrackBinding->volume = m_AssignedVolume;
}

void AudioSourceMixerBehaviour::Reflect(eng::TypeBuilder<AudioSourceMixerBehaviour>&) {}

ENG_REGISTER_STRUCT(AudioSourceMixerBehaviour)

}  // namespace game
