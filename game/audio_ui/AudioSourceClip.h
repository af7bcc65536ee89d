#pragma once
#include <memory>

#include "engine/sequence/SequenceClipBehaviour.h"
#include "game/audio_ui/AudioSourceBehaviour.h"

namespace game {

// A clip of an audio-source volume track. Overlapping clips cross-fade by weight; each
// played clip gets its own copy of the template, which the clip's fields then fill.
class AudioSourceClip {
public:
    static constexpr int kBlending = 16;  // the only capability

    AudioSourceBehaviour template_;  // volume 1, multiplier 1

    int clipCaps() const { return kBlending; }
    std::unique_ptr<eng::SequenceClipBehaviour> CreatePlayable() const;
};

}  // namespace game
