/*
 * Feeds all draws from one xorshift state, which NextUInt advances and the other generators build
 * on. The number and order of draws are part of the sequence, so changing them in one method
 * shifts every later result for a given seed.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace eng {
namespace {
Random::State& Current() {
    static Random::State state = Random::StateForSeed(0);
    return state;
}
constexpr float kTwoPi = 2.0f * Mathf::PI;
}  // namespace

void Random::InitState(int seed) { Current() = StateForSeed(seed); }

Random::State Random::state() { return Current(); }

void Random::SetState(const State& s) {
    if (s == State{}) {
        Current() = StateForSeed(0);
        return;
    }
    Current() = s;
}

std::uint32_t Random::NextUInt() {
    State& s = Current();
    std::uint32_t t = s.s0 ^ (s.s0 << 11);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

float Random::value() {
    // 23 bits over 2^23 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

int Random::Range(int a, int b) {
    // Returns without using up a draw, unlike the float version, which draws even when a == b.
    if (b <= a) return a;
    // Subtracting in 64 bits avoids int overflow on wide ranges. Range(-3, 4) has span 7 and
    // yields -3 to 3.
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(static_cast<std::int64_t>(a) + NextUInt() % span);
}

float Random::Range(float a, float b) {
    const float t = value();
    // This form gives exactly a at t = 0 and exactly b at t = 1; the clamp keeps
    // rounding between them from stepping outside.
    const float v = a * (1.0f - t) + b * t;
    return a <= b ? Mathf::Clamp(v, a, b) : Mathf::Clamp(v, b, a);
}

Vector2 Random::insideUnitCircle() {
    const float angle = value() * kTwoPi;
    // Area grows with the square of the radius, so the root evens out the density: a draw of 0.25
    // gives radius 0.5.
    const float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Random::onUnitSphere() {
    // Bands of equal height on a sphere have equal area, so a uniform z gives uniform points.
    const float z = Range(-1.0f, 1.0f);
    const float angle = value() * kTwoPi;
    const float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {std::cos(angle) * r, std::sin(angle) * r, z};
}

Vector3 Random::insideUnitSphere() {
    const Vector3 dir = onUnitSphere();
    // Volume grows with the cube of the radius: a draw of 0.125 gives 0.5.
    return dir * std::cbrt(value());
}

Quaternion Random::rotation() {
    // Shoemake's uniform unit quaternion.
    const float u1 = value(), u2 = value() * kTwoPi, u3 = value() * kTwoPi;
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion::Normalize(Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)));
}

}  // namespace eng
