/*
 * Blends a colour from two separate key lists, one for rgb and one for alpha, so the two may
 * differ in count and times. The setters, which SetKeys and the two-list constructor go through as
 * well, drop keys with a NaN time and sort the rest. Evaluate relies on that order: it hands one
 * channel at a time to Blend, which binary-searches the list and interpolates.
 */
#include "engine/core/Gradient.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace eng {
namespace {
// Linear blend of key values at `time`; keys sorted, at least one.
template <class Key, class Get>
float Blend(const std::vector<Key>& keys, float time, Get get) {
    // A NaN time takes the first key.
    if (std::isnan(time) || time <= keys.front().time) return get(keys.front());
    if (time >= keys.back().time) return get(keys.back());
    // The first key later than time. The two returns above keep it off both ends, so the divisor
    // below is positive. Keys at 0, 0.5 and 1 with time 0.75 give k0 at 0.5, k1 at 1 and s = 0.5.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Key& k) { return t < k.time; });
    const Key& k0 = *(next - 1);
    const Key& k1 = *next;
    const float s = (time - k0.time) / (k1.time - k0.time);
    return Mathf::LerpUnclamped(get(k0), get(k1), s);
}

template <class Key>
void SortKeys(std::vector<Key>& keys) {
    // NaN compares false with everything, which would break the ordering that the sort and the
    // search need.
    std::erase_if(keys, [](const Key& k) { return std::isnan(k.time); });
    // Keys sharing a time keep the caller's order, which decides the two sides of a hard step.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}
}  // namespace

Gradient::Gradient()
    : colorKeys_{GradientColorKey(Color::white(), 0.0f), GradientColorKey(Color::white(), 1.0f)},
      alphaKeys_{GradientAlphaKey(1.0f, 0.0f), GradientAlphaKey(1.0f, 1.0f)} {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetColorKeys(std::move(colorKeys));
    SetAlphaKeys(std::move(alphaKeys));
}

void Gradient::SetColorKeys(std::vector<GradientColorKey> colorKeys) {
    SortKeys(colorKeys);
    colorKeys_ = std::move(colorKeys);
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> alphaKeys) {
    SortKeys(alphaKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    Color c = Color::white();
    if (!colorKeys_.empty()) {
        c.r = Blend(colorKeys_, time, [](const GradientColorKey& k) { return k.color.r; });
        c.g = Blend(colorKeys_, time, [](const GradientColorKey& k) { return k.color.g; });
        c.b = Blend(colorKeys_, time, [](const GradientColorKey& k) { return k.color.b; });
    }
    c.a = alphaKeys_.empty() ? 1.0f : Blend(alphaKeys_, time, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

}  // namespace eng
