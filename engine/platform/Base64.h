#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Standard Base64 (RFC 4648 alphabet, '=' padding). Decoding is strict: no
// whitespace, length a multiple of four, padding only at the end, and unused
// trailing bits must be zero, so every byte string has exactly one text form.
class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    static std::string Encode(std::string_view bytes);
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace eng
