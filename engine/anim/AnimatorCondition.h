#pragma once
#include <string>

namespace eng {

// If/IfNot test a bool or trigger (a number counts as true when not 0); the others
// compare the parameter's value with the threshold.
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    int parameterIndex = -1;  // into the controller's parameters; -1: unknown, never holds
    // Double so that an int parameter compares exactly with any 32-bit threshold (hashes).
    double threshold = 0.0;
};

}  // namespace eng
