/*
 * Holds a float colour with its named constants, arithmetic and blending. The operators work on
 * all four components, alpha included, and do not clamp, so results may leave 0..1 until something
 * else limits them. Compound assignments go through the binary operators, and Lerp through
 * LerpUnclamped, so each rule is written once.
 */
#pragma once
#include <stdexcept>

#include "engine/core/Mathf.h"

namespace eng {

// Linear RGBA colour, components nominally 0..1. A default colour is opaque black.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // The warmer yellow engines traditionally ship, not pure (1, 1, 0).
    static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    // Alpha is 0 here, unlike a default colour, which is opaque.
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    float& operator[](int i) {
        switch (i) {
            case 0: return r;
            case 1: return g;
            case 2: return b;
            case 3: return a;
        }
        // Reached for an index outside 0..3; the const overload throws as well, since it calls
        // this one.
        throw std::out_of_range("Color index");
    }
    // Casting away const is only to share the switch; the component is read and returned by value.
    float operator[](int i) const { return const_cast<Color&>(*this)[i]; }

    // The weights add up to 1, so white gives 1 and pure green 0.587. Alpha plays no part.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // The largest of r, g and b; alpha is left out.
    constexpr float maxColorComponent() const { return r > g ? (r > b ? r : b) : (g > b ? g : b); }

    friend constexpr Color operator+(const Color& p, const Color& q) { return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a}; }
    friend constexpr Color operator-(const Color& p, const Color& q) { return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a}; }
    friend constexpr Color operator*(const Color& p, const Color& q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
    // Scales alpha too: an opaque colour times 0.5 ends with alpha 0.5.
    friend constexpr Color operator*(const Color& p, float s) { return {p.r * s, p.g * s, p.b * s, p.a * s}; }
    friend constexpr Color operator*(float s, const Color& p) { return p * s; }
    friend constexpr Color operator/(const Color& p, float s) { return {p.r / s, p.g / s, p.b / s, p.a / s}; }
    constexpr Color& operator+=(const Color& q) { return *this = *this + q; }
    constexpr Color& operator-=(const Color& q) { return *this = *this - q; }
    constexpr Color& operator*=(const Color& q) { return *this = *this * q; }
    constexpr Color& operator*=(float s) { return *this = *this * s; }
    // Approximate, like the vectors: equal when closer than about 1e-5.
    friend constexpr bool operator==(const Color& p, const Color& q) {
        const float dr = p.r - q.r, dg = p.g - q.g, db = p.b - q.b, da = p.a - q.a;
        // Compares the squared distance with about 1e-5 squared, which spares a square root. A NaN
        // component makes the test false, so such a colour is not equal even to itself. Closeness
        // does not chain: two colours that both equal a third may differ from each other.
        return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
    }
    friend constexpr bool operator!=(const Color& p, const Color& q) { return !(p == q); }

    // Limits t to 0..1, so a t of 2 gives q.
    static Color Lerp(const Color& p, const Color& q, float t) { return LerpUnclamped(p, q, Mathf::Clamp01(t)); }
    // A t outside 0..1 runs past the ends: from 0.2 to 0.6, t = 2 gives 1.0.
    static constexpr Color LerpUnclamped(const Color& p, const Color& q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
};

}  // namespace eng
