#pragma once
#include <string>

namespace eng {

// One output of a played sequence: a track and the stream name it is bound by.
struct SequenceOutput {
    std::string streamName;
    std::string type;  // the track's type name
    int track = -1;    // index of the track in the sequence
};

}  // namespace eng
