#pragma once
#include <span>

#include "engine/sequence/SequenceBehaviour.h"
#include "engine/sequence/SequenceMixerInput.h"

namespace eng {

class Object;

// The behaviour of one track: blends its clips. Registered, its fields are read from the
// track's authored "fields".
class SequenceMixerBehaviour : public SequenceBehaviour {
public:
    // Each evaluated frame while the sequence plays, before the clips of the track.
    // inputs holds every clip of the track, active or not.
    virtual void ProcessFrame(const SequenceFrame&, std::span<const SequenceMixerInput> /*inputs*/,
                              Object* /*binding*/) {}
};

}  // namespace eng
