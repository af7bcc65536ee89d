#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorStateTransition.h"

namespace eng {

struct AnimatorControllerLayer {
    std::string name;
    std::vector<AnimatorState> states;
    int defaultState = -1;  // index; -1 only when the layer has no states
    std::vector<AnimatorStateTransition> transitions;  // in file order
};

}  // namespace eng
