#pragma once
#include "engine/sequence/SequenceFrame.h"

namespace eng {

// Base of the behaviours a sequence player makes when it plays: one mixer per track and
// one behaviour per clip. They live from Play to Stop.
class SequenceBehaviour {
public:
    virtual ~SequenceBehaviour() = default;

    // The sequence was played; every behaviour of the play exists.
    virtual void OnGraphStart(const SequenceFrame&) {}
    // The sequence stopped; the behaviour is destroyed after this.
    virtual void OnGraphStop(const SequenceFrame&) {}
    // A clip: its time was entered (each pass of a loop again). A mixer: the sequence
    // played or resumed.
    virtual void OnBehaviourPlay(const SequenceFrame&) {}
    // A clip: its time was left, or the sequence paused or stopped. A mixer: the sequence
    // paused or stopped.
    virtual void OnBehaviourPause(const SequenceFrame&) {}
};

}  // namespace eng
