#pragma once
#include <cfloat>
#include <initializer_list>
#include <limits>

namespace eng {

// Scalar helpers for game formulas. Everything is single precision, as the
// game's formulas are; nothing here depends on the floating-point rounding mode.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // Smallest normalised float (FLT_MIN). A denormal would be flushed to zero
    // under fast-math or FTZ, so the normalised minimum keeps Approximately stable.
    static constexpr float Epsilon = FLT_MIN;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static float Abs(float v);
    static int Abs(int v);
    static float Min(float a, float b);
    static int Min(int a, int b);
    static float Min(std::initializer_list<float> values);  // 0 when empty
    static int Min(std::initializer_list<int> values);      // 0 when empty
    static float Max(float a, float b);
    static int Max(int a, int b);
    static float Max(std::initializer_list<float> values);  // 0 when empty
    static int Max(std::initializer_list<int> values);      // 0 when empty

    // Tests lo first: v < lo gives lo, else v > hi gives hi. Defined when lo > hi.
    static float Clamp(float v, float lo, float hi);
    static int Clamp(int v, int lo, int hi);
    static float Clamp01(float v);

    static float Lerp(float a, float b, float t);  // t clamped to 0..1
    static float LerpUnclamped(float a, float b, float t);
    static float InverseLerp(float a, float b, float v);  // 0 when a == b
    static float Repeat(float t, float length);            // 0 when length == 0
    static float PingPong(float t, float length);
    // Steps by at most maxDelta and lands exactly on target; a negative maxDelta
    // does not move (never backwards).
    static float MoveTowards(float current, float target, float maxDelta);
    static bool Approximately(float a, float b);
    static float Sign(float v);  // 1 for v >= 0 (zero counts positive), else -1

    // Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
    static float Round(float v);
    static int RoundToInt(float v);  // saturates outside the int range; NaN gives 0
    static float Floor(float v);
    static int FloorToInt(float v);
    static float Ceil(float v);
    static int CeilToInt(float v);

    static float Sqrt(float v);
    static float Pow(float b, float e);
    static float Sin(float rad);
    static float Cos(float rad);
    static float Tan(float rad);
    static float Asin(float v);
    static float Acos(float v);
    static float Atan(float v);
    static float Atan2(float y, float x);
    static float Exp(float v);
    static float Log(float v);
    static float Log(float v, float base);
    static float Log10(float v);

    static float SmoothStep(float from, float to, float t);
    // Critically damped spring towards target. deltaTime is passed in (usually
    // Time::deltaTime()); a non-positive step leaves current and velocity alone.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static float DeltaAngle(float current, float target);  // shortest signed difference, -180..180
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float LerpAngle(float a, float b, float t);

    static bool IsPowerOfTwo(int v);
    // Ties go to the larger power; values below 1 give 1; above 2^30 give 2^30.
    static int ClosestPowerOfTwo(int v);
    static int NextPowerOfTwo(int v);  // smallest power of two >= v; 1 below 1; 2^30 at most
};

}  // namespace eng
