#pragma once
#include <string>

namespace eng {

// The clip a layer plays.
struct AnimatorClipInfo {
    std::string name;
    float length = 0.0f;  // clip seconds
    float weight = 1.0f;
};

}  // namespace eng
