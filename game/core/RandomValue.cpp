#include "game/core/RandomValue.h"

#include "engine/core/Random.h"

namespace game {

namespace {
template <class V>
V RangeExcluding(V min, V max, V excludeMin, V excludeMax) {
    // Whole range inside the exclusion: nothing to avoid, draw over the range. Tested first:
    // the "starts inside" test below also holds here and would draw outside the range.
    if (min >= excludeMin && max <= excludeMax) return eng::Random::Range(min, max);
    // Starts inside the exclusion.
    if (min > excludeMin && min <= excludeMax) return eng::Random::Range(excludeMax, max);
    // Ends inside the exclusion.
    if (max >= excludeMin && max < excludeMax) return eng::Random::Range(min, excludeMin);
    // The exclusion misses the range: nothing to avoid (the sides below would leave the range).
    if (excludeMax < min || excludeMin > max) return eng::Random::Range(min, max);
    // Exclusion in the middle: both sides are drawn every time, then a fair coin picks one.
    const V a = eng::Random::Range(min, excludeMin);
    const V b = eng::Random::Range(excludeMax, max);
    const int side = eng::Random::Range(0, 1 + 1);
    return side == 1 ? b : a;
}
}  // namespace

int RandomValue::Range(int min, int max, int excludeMin, int excludeMax) {
    return RangeExcluding(min, max, excludeMin, excludeMax);
}

float RandomValue::Range(float min, float max, float excludeMin, float excludeMax) {
    return RangeExcluding(min, max, excludeMin, excludeMax);
}

}  // namespace game
