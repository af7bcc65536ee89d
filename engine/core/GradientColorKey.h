#pragma once
#include "engine/core/Color.h"

namespace eng {

// Colour stop of a Gradient; only the rgb of `color` is used.
struct GradientColorKey {
    Color color = Color::white();
    float time = 0.0f;

    constexpr GradientColorKey() = default;
    constexpr GradientColorKey(const Color& color_, float time_) : color(color_), time(time_) {}

    friend constexpr bool operator==(const GradientColorKey& a, const GradientColorKey& b) {
        return a.color == b.color && a.time == b.time;
    }
};

}  // namespace eng
