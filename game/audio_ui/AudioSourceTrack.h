#pragma once
#include <memory>

#include "engine/sequence/SequenceMixerBehaviour.h"
#include "engine/sequence/SequenceTrack.h"
#include "engine/sequence/SequenceTrackType.h"

namespace game {

// A sequence track bound to an audio source that drives the source's volume from its clips
// (AudioSourceClip). Registered with the sequence engine as "AudioSourceTrack".
class AudioSourceTrack {
public:
    static constexpr const char* kTypeName = "AudioSourceTrack";

    // One mixer per track, with one input per clip.
    static std::unique_ptr<eng::SequenceMixerBehaviour> CreateTrackMixer(const eng::SequenceTrack& track);
    static eng::SequenceTrackType Type();
    // Done at start-up; again only to undo a test's replacement.
    static void Register();
};

}  // namespace game
