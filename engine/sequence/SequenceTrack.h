#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/sequence/SequenceClip.h"
#include "engine/sequence/SequenceMarker.h"

namespace eng {

// One track of a sequence. Its type names a track type of the SequenceTrackRegistry
// ("Activation", "Animation", "Signal" or a custom one); its name is the stream name by
// which a player binds it to an object.
struct SequenceTrack {
    std::string type;
    std::string name;
    bool muted = false;  // neither processed nor firing its markers
    nlohmann::json fields = nlohmann::json::object();  // read into the track's mixer
    std::vector<SequenceClip> clips;
    std::vector<SequenceMarker> markers;
};

}  // namespace eng
