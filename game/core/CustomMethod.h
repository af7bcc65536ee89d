#pragma once
#include "engine/core/AnimationCurve.h"

namespace game {

class CustomMethod {
public:
    // The time at which a rising curve reaches value, by halving steps from the first key
    // over the curve's time span; callers pass an accuracy of 100. 0 for a curve without keys.
    static float GetCurveTimeForValue(const eng::AnimationCurve& curveToCheck, float value, int accuracy);
};

}  // namespace game
