#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/sequence/SequenceClipBehaviour.h"

namespace game {

// One clip of an audio-source volume track: while it plays, the bound source's volume is
// the clip's volume times the player's music or sound-effect setting, read as it begins
// (the track's mixer does the writing).
class AudioSourceBehaviour : public eng::SequenceClipBehaviour {
public:
    float volume = 1.0f;
    bool IsMusic = false;  // follows the music setting instead of the sound-effect one

    void OnBehaviourPlay(const eng::SequenceFrame& frame) override;
    void ProcessFrame(const eng::SequenceFrame& frame, eng::Object* binding) override;

    float volumeMultiplier() const { return _volumeMultiplier; }
    eng::AudioSource* source() const { return _source.get(); }

    static void Reflect(eng::TypeBuilder<AudioSourceBehaviour>& t);

private:
    float _volumeMultiplier = 1.0f;
    eng::Ref<eng::AudioSource> _source;
};

}  // namespace game
