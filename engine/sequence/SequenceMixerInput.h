#pragma once

namespace eng {

class SequenceClipBehaviour;
struct SequenceClip;

// One input of a track's mixer: a clip of the track, in clip order.
struct SequenceMixerInput {
    float weight = 0.0f;                       // 0 while the clip is not active
    bool active = false;                       // the sequence time is inside the clip
    SequenceClipBehaviour* behaviour = nullptr;  // null when the track type makes none
    const SequenceClip* clip = nullptr;
};

}  // namespace eng
