#pragma once
#include <string_view>

#include "engine/core/Hash.h"

namespace eng {

// Shader property names as ids ("_Color", "_Alpha", "_MainTex").
class Shader {
public:
    static constexpr int PropertyToID(std::string_view name) { return Hash(name); }
};

}  // namespace eng
