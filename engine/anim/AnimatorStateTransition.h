#pragma once
#include <vector>

#include "engine/anim/AnimatorCondition.h"

namespace eng {

// A transition between two states of a layer. Transitions are instant: duration is
// kept from the file but not blended.
struct AnimatorStateTransition {
    static constexpr int kAnyState = -1;

    int from = kAnyState;  // state index, or kAnyState
    int to = -1;           // state index
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalised time of the source state
    float duration = 0.0f;  // not used
    float offset = 0.0f;    // normalised start time in the destination
    bool canTransitionToSelf = true;  // any-state transitions only
};

}  // namespace eng
