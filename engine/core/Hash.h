#pragma once
#include <cstdint>
#include <string_view>

namespace eng {

// The engine's one string hash (animator state and parameter names and the
// like): 32-bit FNV-1a over the bytes, read as a signed int.
constexpr int Hash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace eng
