/*
 * Parses a colour string in two steps: the text becomes one 32-bit value with red in the top byte
 * and alpha in the lowest, then that value is split into four floats from 0 to 1. A leading '#'
 * selects the hex path and anything else the name table; neither falls back to the other.
 */
#include "engine/core/ColorUtility.h"

#include <array>
#include <cstdint>

namespace eng {
namespace {

// The result -1 lies outside 0 to 15, so the caller can reject a bad digit by its sign.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Equal lengths let one index serve both views.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

struct Named {
    std::string_view name;
    std::uint32_t rgba;
};
constexpr std::array<Named, 22> kNames{{
    {"red", 0xFF0000FF},       {"cyan", 0x00FFFFFF},   {"blue", 0x0000FFFF},   {"darkblue", 0x0000A0FF},
    {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF}, {"yellow", 0xFFFF00FF}, {"lime", 0x00FF00FF},
    {"fuchsia", 0xFF00FFFF},   {"white", 0xFFFFFFFF},  {"silver", 0xC0C0C0FF}, {"grey", 0x808080FF},
    {"black", 0x000000FF},     {"orange", 0xFFA500FF}, {"brown", 0xA52A2AFF},  {"maroon", 0x800000FF},
    {"green", 0x008000FF},     {"olive", 0x808000FF},  {"navy", 0x000080FF},   {"teal", 0x008080FF},
    {"aqua", 0x00FFFFFF},      {"magenta", 0xFF00FFFF},
}};

// 0xFFA500FF gives the bytes 255, 165, 0 and 255, which is about (1, 0.647, 0, 1).
Color FromBytes(std::uint32_t rgba) {
    auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xFF) / 255.0f; };
    return Color(channel(24), channel(16), channel(8), channel(0));
}

}  // namespace

std::optional<Color> ColorUtility::TryParseHtmlString(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text[0] != '#') {
        for (const Named& n : kNames) {
            if (SameName(text, n.name)) return FromBytes(n.rgba);
        }
        return std::nullopt;
    }
    const std::string_view digits = text.substr(1);
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    std::array<int, 8> d{};
    for (size_t i = 0; i < n; ++i) {
        d[i] = HexDigit(digits[i]);
        if (d[i] < 0) return std::nullopt;
    }
    std::uint32_t rgba = 0;
    if (n <= 4) {
        // One digit per channel stands for the byte with both digits alike (#F80 is #FF8800).
        for (size_t i = 0; i < 4; ++i) {
            // For #F80 the digits give 255, 136 and 0; the absent fourth one counts as F, so alpha
            // is 255.
            const int v = i < n ? d[i] : 0xF;
            rgba = (rgba << 8) | static_cast<std::uint32_t>(v * 17);
        }
    } else {
        for (size_t i = 0; i < 8; i += 2) {
            // For #FFA500 the pair A5 gives 10 * 16 + 5 = 165, and i = 6 is past the digits, so
            // alpha is 0xFF.
            const int v = i < n ? d[i] * 16 + d[i + 1] : 0xFF;
            rgba = (rgba << 8) | static_cast<std::uint32_t>(v);
        }
    }
    return FromBytes(rgba);
}

}  // namespace eng
