#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GradientAlphaKey.h"
#include "engine/core/GradientColorKey.h"

namespace eng {

// Colour over a 0..1 time: rgb and alpha each blend linearly between their own
// keys and hold the first/last key outside them. New gradients are opaque white.
class Gradient {
public:
    Gradient();
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    // No colour keys read as white, no alpha keys as 1.
    Color Evaluate(float time) const;

    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    void SetColorKeys(std::vector<GradientColorKey> colorKeys);  // sorted by time (stable)
    void SetAlphaKeys(std::vector<GradientAlphaKey> alphaKeys);  // sorted by time (stable)

    friend bool operator==(const Gradient&, const Gradient&) = default;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace eng
