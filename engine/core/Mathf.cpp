/*
 * Float and int helpers that wrap the standard functions and settle the edge cases: empty lists,
 * zero lengths, NaN and values too large for int. The larger ones build on the small ones:
 * PingPong and DeltaAngle on Repeat, the other angle functions on DeltaAngle, and the conversions
 * to int on ToIntSaturated. Sin, Cos and Tan take radians, while the angle helpers work in
 * degrees. No state is kept here; SmoothDamp carries its velocity in the caller's variable.
 */
#include "engine/core/Mathf.h"

#include <cmath>

namespace eng {
namespace {
// Float to int without undefined behaviour: NaN gives 0, out-of-range saturates.
int ToIntSaturated(float v) {
    if (std::isnan(v)) return 0;
    // The largest int has no exact float and would round up to 2^31, so the test is against 2^31
    // itself. -2^31 is exact and fits, hence the strict comparison below.
    if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (v < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}
}  // namespace

float Mathf::Abs(float v) { return std::fabs(v); }
int Mathf::Abs(int v) { return v < 0 ? -v : v; }
// A comparison with NaN is false, so b is returned: Min(NaN, 1) is 1, but Min(1, NaN) is NaN.
float Mathf::Min(float a, float b) { return a < b ? a : b; }
int Mathf::Min(int a, int b) { return a < b ? a : b; }
float Mathf::Max(float a, float b) { return a > b ? a : b; }
int Mathf::Max(int a, int b) { return a > b ? a : b; }

// An empty list gives 0. Otherwise the first value is the start, so 0 never competes with the real
// values.
float Mathf::Min(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float m = *values.begin();
    for (float v : values) m = Min(m, v);
    return m;
}
int Mathf::Min(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int m = *values.begin();
    for (int v : values) m = Min(m, v);
    return m;
}
float Mathf::Max(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float m = *values.begin();
    for (float v : values) m = Max(m, v);
    return m;
}
int Mathf::Max(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int m = *values.begin();
    for (int v : values) m = Max(m, v);
    return m;
}

// NaN fails both tests and passes through.
float Mathf::Clamp(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}
int Mathf::Clamp(int v, int lo, int hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}
float Mathf::Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float Mathf::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// Also works with a above b: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75. Equal ends would
// divide by zero, so they give 0.
float Mathf::InverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

float Mathf::Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // floor rounds downwards, so negative input wraps up: -30 with length 360 gives -30 + 360 =
    // 330. The clamp catches rounding that lands just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// With length 3, t = 5 stays 5 in the doubled range and folds back to 3 - 2 = 1.
float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Snapping here prevents overshoot: from 0 to 10 in steps of 3 the values are 3, 6, 9, 10.
    if (Abs(target - current) <= maxDelta) return target;
    if (maxDelta <= 0.0f) return current;
    return current + Sign(target - current) * maxDelta;
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, about 0.001 at 1000. The fixed floor serves
    // values near zero, where the relative part vanishes.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

// Zero counts as positive.
float Mathf::Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

float Mathf::Round(float v) {
    // Every float of magnitude 2^23 or more is already whole (and NaN/inf pass through).
    if (!(Abs(v) < 8388608.0f)) return v;
    // trunc and the remainder are exact in float, so the tie test is exact too.
    const float whole = std::trunc(v);
    const float frac = Abs(v - whole);
    const float away = whole + (v < 0.0f ? -1.0f : 1.0f);
    if (frac > 0.5f) return away;
    if (frac < 0.5f) return whole;
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -1.5 gives -2. For a negative
    // odd number fmod gives -1, so the test against 0 holds for both signs.
    return std::fmod(whole, 2.0f) == 0.0f ? whole : away;
}

int Mathf::RoundToInt(float v) { return ToIntSaturated(Round(v)); }
float Mathf::Floor(float v) { return std::floor(v); }
int Mathf::FloorToInt(float v) { return ToIntSaturated(std::floor(v)); }
float Mathf::Ceil(float v) { return std::ceil(v); }
int Mathf::CeilToInt(float v) { return ToIntSaturated(std::ceil(v)); }

float Mathf::Sqrt(float v) { return std::sqrt(v); }
float Mathf::Pow(float b, float e) { return std::pow(b, e); }
float Mathf::Sin(float rad) { return std::sin(rad); }
float Mathf::Cos(float rad) { return std::cos(rad); }
float Mathf::Tan(float rad) { return std::tan(rad); }
float Mathf::Asin(float v) { return std::asin(v); }
float Mathf::Acos(float v) { return std::acos(v); }
float Mathf::Atan(float v) { return std::atan(v); }
float Mathf::Atan2(float y, float x) { return std::atan2(y, x); }
float Mathf::Exp(float v) { return std::exp(v); }
float Mathf::Log(float v) { return std::log(v); }
float Mathf::Log(float v, float base) { return std::log(v) / std::log(base); }
float Mathf::Log10(float v) { return std::log10(v); }

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // Eases in and out: t = 0.25 becomes 0.15625, while 0, 0.5 and 1 stay put.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// A critically damped spring towards target. The caller must keep currentVelocity between calls,
// as each step continues from it.
float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    // Zero, negative or NaN time leaves both position and velocity unchanged.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) with a polynomial.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    // Limits speed by limiting the gap: maxSpeed 10 and smoothTime 0.5 allow a gap of 5, and
    // target is moved to match. The real target is kept for the overshoot test.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the real target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Takes the shorter way round: 350 to 10 gives 20, 10 to 350 gives -20, and exactly 180 stays
    // positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Returns target as given, so 359 towards 1 ends at 1, not 361. Larger gaps step from current
    // without wrapping.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// v & (v - 1) clears the lowest set bit: 8 & 7 is 0, but 12 & 11 leaves 8.
bool Mathf::IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// Gives 8 for both 5 and 8, and 1 for anything below 2. It stops at 2^30 because one more shift
// would not fit an int.
int Mathf::NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v && p < (1 << 30)) p <<= 1;
    return p;
}

int Mathf::ClosestPowerOfTwo(int v) {
    if (v <= 1) return 1;
    const int upper = NextPowerOfTwo(v);
    if (upper <= v) return upper;  // exact, or capped at 2^30
    const int lower = upper >> 1;
    // A tie goes up: 6 is 2 away from both 4 and 8 and gives 8, while 5 gives 4.
    return (v - lower) < (upper - v) ? lower : upper;
}

}  // namespace eng
