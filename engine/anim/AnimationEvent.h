#pragma once
#include <string>

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Object.h"

namespace eng {

// An authored call at a time of a state's clip. A receiving method with one argument
// gets the value matching its parameter: int, float, string, bool (int != 0), or
// this event itself for an object parameter (AnimationEvent*).
class AnimationEvent : public Object {
public:
    float time = 0.0f;  // seconds within the clip
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
    // The state that fired it; filled in just before each call.
    AnimatorStateInfo animatorStateInfo;
};

}  // namespace eng
