#pragma once

namespace eng {

class Object;
class SequencePlayer;

// What a sequence behaviour is told about the frame being evaluated.
struct SequenceFrame {
    SequencePlayer* player = nullptr;
    int track = -1;          // index of the track in the sequence
    int clip = -1;           // index of the clip in its track; -1 for the track's mixer
    double time = 0.0;       // the sequence's time
    double localTime = 0.0;  // a clip's time since its start (0..duration); the sequence time for a mixer
    double duration = 0.0;   // the clip's duration; the sequence's for a mixer
    float deltaTime = 0.0f;  // sequence seconds advanced by this frame
    float weight = 1.0f;     // the clip's input weight; 1 for a mixer
    bool looped = false;     // the sequence wrapped around in this frame
    int frameId = 0;         // evaluations of this play so far, from 1

    // The object bound to the frame's track, or null.
    Object* binding() const;
};

}  // namespace eng
