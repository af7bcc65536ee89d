#pragma once

namespace eng {

// Alpha stop of a Gradient.
struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;

    constexpr GradientAlphaKey() = default;
    constexpr GradientAlphaKey(float alpha_, float time_) : alpha(alpha_), time(time_) {}

    friend constexpr bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

}  // namespace eng
