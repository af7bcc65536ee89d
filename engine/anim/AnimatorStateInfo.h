#pragma once
#include <string_view>

#include "engine/core/Hash.h"

namespace eng {

// A snapshot of a layer's current state. Without a controller or state every value is 0.
struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;  // hash of "Layer.State"
    int tagHash = 0;
    // Clip time over length: grows past 1, the whole part counting finished passes.
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of one pass at the state's speed
    bool loop = false;
    float speed = 0.0f;   // the state's speed

    // The short name or "Layer.State".
    bool IsName(std::string_view name) const {
        const int h = Hash(name);
        return h == shortNameHash || h == fullPathHash;
    }
    bool IsTag(std::string_view tag) const { return Hash(tag) == tagHash; }
};

}  // namespace eng
