#pragma once
#include "engine/sequence/SequenceBehaviour.h"

namespace eng {

class Object;

// The behaviour of one clip. Registered (ENG_REGISTER_STRUCT, or ENG_REGISTER for a type
// that is also an eng::Object), its fields are read from the clip's authored "fields".
class SequenceClipBehaviour : public SequenceBehaviour {
public:
    // Each evaluated frame while the clip is active, after the track's mixer.
    virtual void ProcessFrame(const SequenceFrame&, Object* /*binding*/) {}
};

}  // namespace eng
