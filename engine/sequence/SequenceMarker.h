#pragma once
#include <string>

#include "engine/reflect/TypeRegistry.h"

namespace eng {

// A signal at a point of a sequence: calls a registered method by name, with an optional
// constant argument, on the components of the track's bound object.
struct SequenceMarker {
    double time = 0.0;
    std::string method;
    MethodArg argument;     // monostate: none
    bool emitOnce = false;  // a looping sequence fires it on its first pass only
};

}  // namespace eng
