/*
 * Packs a colour into four bytes and blends such colours. Both conversions are implicit, so a
 * Color32 can stand where a Color is expected and the other way round; going to bytes loses
 * precision and cuts off values outside 0..1.
 */
#pragma once
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Mathf.h"

namespace eng {

// 8-bit RGBA colour. Converts to and from Color; channels clamp to 0..1 and
// round to the nearest step (halves to even).
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    friend constexpr bool operator==(const Color32& p, const Color32& q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    }
    friend constexpr bool operator!=(const Color32& p, const Color32& q) { return !(p == q); }

    static Color32 Lerp(const Color32& p, const Color32& q, float t) {
        return LerpUnclamped(p, q, Mathf::Clamp01(t));
    }
    static Color32 LerpUnclamped(const Color32& p, const Color32& q, float t) {
        auto mix = [t](std::uint8_t u, std::uint8_t v) {
            // The bytes widen to int, so v - u can be negative. The clamp matters when t is
            // outside 0..1: from 0 to 200, t = 2 gives 400, stored as 255.
            return static_cast<std::uint8_t>(Mathf::Clamp(Mathf::RoundToInt(u + (v - u) * t), 0, 255));
        };
        return {mix(p.r, q.r), mix(p.g, q.g), mix(p.b, q.b), mix(p.a, q.a)};
    }

private:
    static std::uint8_t ToByte(float v) {
        // Clamping first keeps the product within 0..255, so the cast cannot wrap; 0.5 gives 127.5
        // and rounds to 128.
        return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f));
    }
};

}  // namespace eng
