#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatedField.h"
#include "engine/anim/AnimationEvent.h"

namespace eng {

// One state of a layer: a clip (name and length), its events and animated fields.
// A state with length 0 has no clip: no events, no fields, and its normalised time
// counts whole seconds.
struct AnimatorState {
    std::string name;
    int nameHash = 0;      // short name
    int fullPathHash = 0;  // "Layer.State"
    std::string tag;
    int tagHash = 0;
    std::string clipName;
    float length = 0.0f;  // clip seconds
    bool loop = false;
    float speed = 1.0f;
    std::vector<std::unique_ptr<AnimationEvent>> events;  // sorted by time
    std::vector<AnimatedField> fields;

    bool hasClip() const { return length > 0.0f; }
};

}  // namespace eng
