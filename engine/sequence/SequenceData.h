#pragma once
#include <string>
#include <vector>

#include "engine/sequence/SequenceMarker.h"
#include "engine/sequence/SequenceTrack.h"

namespace eng {

// The content of a sequence asset. Players share it while they play, so an asset
// unloaded in the middle of a play does not pull the clips from under its behaviours.
struct SequenceData {
    std::string name;
    double duration = 0.0;
    std::vector<SequenceTrack> tracks;
    std::vector<SequenceMarker> markers;  // the sequence's own: sent to the player's object
};

}  // namespace eng
