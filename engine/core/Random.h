#pragma once
#include <cstdint>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace eng {

// The one shared random stream.
//
// Generator: Marsaglia's xorshift128 (shifts 11, 19, 8) over four 32-bit
// words. InitState(seed) puts the seed in s0 and fills the rest with the
// linear congruence s[i] = s[i-1] * 1812433253 + 1 (mod 2^32), so every seed
// gives a valid, non-zero state and the same sequence on every run and
// machine. Before any InitState the stream is as after InitState(0).
// Not thread-safe: the engine draws from one thread.
class Random {
public:
    struct State {
        std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        friend constexpr bool operator==(const State&, const State&) = default;
    };

    static void InitState(int seed);
    static State state();
    // An all-zero state would only ever yield zeros; it is taken as InitState(0).
    static void SetState(const State& s);

    // a .. b-1; a when b <= a.
    static int Range(int a, int b);
    // Between a and b, both ends included, in either order.
    static float Range(float a, float b);
    static float value();  // 0 .. 1, both included

    static Vector2 insideUnitCircle();  // uniform over the disc
    static Vector3 insideUnitSphere();  // uniform over the ball
    static Vector3 onUnitSphere();      // uniform over the sphere
    static Quaternion rotation();       // uniform over rotations

    static std::uint32_t NextUInt();  // the raw 32-bit draw

    static constexpr State StateForSeed(int seed) {
        State s;
        s.s0 = static_cast<std::uint32_t>(seed);
        s.s1 = s.s0 * 1812433253u + 1u;
        s.s2 = s.s1 * 1812433253u + 1u;
        s.s3 = s.s2 * 1812433253u + 1u;
        return s;
    }
};

}  // namespace eng
