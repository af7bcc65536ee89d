#pragma once
#include <span>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/sequence/SequenceMixerBehaviour.h"

namespace game {

// The mixer of an audio-source volume track: blends the clips' volumes (each times the
// setting factor read as it began) by weight with the volume the source had of its own,
// and writes the result to the bound source. It is the only writer, so its own writes are
// never mistaken for the source's own volume and the source returns to it after a clip.
class AudioSourceMixerBehaviour : public eng::SequenceMixerBehaviour {
public:
    void ProcessFrame(const eng::SequenceFrame& frame, std::span<const eng::SequenceMixerInput> inputs,
                      eng::Object* binding) override;

    float defaultVolume() const { return m_DefaultVolume; }
    float assignedVolume() const { return m_AssignedVolume; }

    static void Reflect(eng::TypeBuilder<AudioSourceMixerBehaviour>& t);

private:
    float m_DefaultVolume = 0.0f;   // the source's own volume, followed between frames
    float m_AssignedVolume = 0.0f;  // what this mixer wrote last
    eng::Ref<eng::AudioSource> m_TrackBinding;
};

}  // namespace game
