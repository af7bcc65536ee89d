/*
 * Turns a tween's progress into an eased amount through closed formulas and keeps no state, so
 * equal inputs give equal results. Evaluate settles the two ends first, then picks a formula by
 * enum value; the in-out curves other than the sine one use two halves that meet at 0.5. Punch
 * branches off earlier because it must end at 0. Back, elastic and punch curves leave the range 0
 * to 1 on the way, so callers must accept such values.
 */
#include "engine/tween/Easing.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace eng {

namespace {

constexpr float kPi = Mathf::PI;
constexpr float kBack = 1.70158f;           // overshoot of the back curves
constexpr float kBackInOut = kBack * 1.525f;
// The sine argument below grows by 10 per unit of progress, so one swing lasts 0.3 of the tween;
// the in-out variant takes 0.225.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

float Pow2(float e) { return std::exp2(e); }

float Punch(float t) {
    // A quarter sine up to the peak, then a cosine swing whose envelope
    // (1 - u)^8 (1 + 8u) starts flat (no kink at the peak) and reaches 0 at the end.
    constexpr float peak = Easing::kPunchPeak;
    if (t < peak) return std::sin(t / peak * (kPi * 0.5f));
    float u = (t - peak) / (1.0f - peak);
    float v = 1.0f - u;
    float v2 = v * v;
    float v4 = v2 * v2;
    float envelope = v4 * v4 * (1.0f + 8.0f * u);
    // At u = 1/3 (t about 0.417) the cosine is -1 and the envelope about 0.143, so the first swing
    // back reaches -0.143.
    return std::cos(3.0f * kPi * u) * envelope;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    if (ease == Ease::Punch) {
        // Written as a negation so that NaN also ends here and yields 0.
        if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
        return Punch(t);
    }
    // Exact ends for every curve, whatever the rounding of the formulas.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: {
            if (t < 0.5f) return 2.0f * t * t;
            // The second half mirrors the first: t = 0.75 gives k = 0.5 and 0.875, matching 0.125
            // at t = 0.25.
            float k = -2.0f * t + 2.0f;
            return 1.0f - k * k * 0.5f;
        }
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float k = 1.0f - t;
            return 1.0f - k * k * k;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float k = -2.0f * t + 2.0f;
            return 1.0f - k * k * k * 0.5f;
        }
        // At t = 0 the formula alone would leave 2^-10, about 0.001; the end checks above remove
        // that remainder.
        case Ease::InExpo: return Pow2(10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - Pow2(-10.0f * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return Pow2(20.0f * t - 10.0f) * 0.5f;
            return (2.0f - Pow2(-20.0f * t + 10.0f)) * 0.5f;
        case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float k = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * k * k * k + kBack * k * k;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                float k = 2.0f * t;
                return k * k * ((kBackInOut + 1.0f) * k - kBackInOut) * 0.5f;
            }
            float k = 2.0f * t - 2.0f;
            return (k * k * ((kBackInOut + 1.0f) * k + kBackInOut) + 2.0f) * 0.5f;
        }
        // The phase 10.75 puts the sine at -1 when t reaches 1, so the curve arrives at 1 without
        // a jump.
        case Ease::InElastic: return -Pow2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
        case Ease::OutElastic: return Pow2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic:
            if (t < 0.5f) return -(Pow2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)) * 0.5f;
            return Pow2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut) * 0.5f + 1.0f;
        case Ease::Punch: break;
    }
    return t;  // unknown values from content play linear
}

}  // namespace eng
