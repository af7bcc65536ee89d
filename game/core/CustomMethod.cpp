/*
 * Finds where a curve takes a given value by a halving search that keeps whichever of two sampled
 * times lies nearer and turns towards the value.
 */
#include "game/core/CustomMethod.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace game {

float CustomMethod::GetCurveTimeForValue(const eng::AnimationCurve& curveToCheck, float value, int accuracy) {
    if (curveToCheck.length() == 0) return 0.0f;
    float t = curveToCheck[0].time;
    float step = curveToCheck[curveToCheck.length() - 1].time - t;
    for (int i = 0; i < accuracy; ++i) {
        const float a = curveToCheck.Evaluate(t);
        const float b = curveToCheck.Evaluate(t + step);
        float s;
        if (std::fabs(value - b) < std::fabs(value - a)) {
            s = eng::Mathf::Sign(value - b);
            t += step;
        } else {
            s = eng::Mathf::Sign(value - a);
        }
        // Seeking 0.3 on a straight 0 to 1 curve, t goes 0, 0.5, 0.25.
        step = std::fabs(step) / 2.0f * s;
    }
    return t;
}

}  // namespace game
