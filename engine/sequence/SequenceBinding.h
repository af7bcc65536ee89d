#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace eng {

template <class T>
class TypeBuilder;

// An authored binding of a sequence player: the object (or component) a stream name is
// bound to.
struct SequenceBinding {
    std::string streamName;
    Ref<Object> target;

    static void Reflect(TypeBuilder<SequenceBinding>& t);
};

}  // namespace eng
