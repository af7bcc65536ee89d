#include <gtest/gtest.h>

#include <limits>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Gradient.h"
#include "engine/core/Mathf.h"

using eng::AnimationCurve;
using eng::Color;
using eng::Gradient;
using eng::Keyframe;

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();

// Hermite basis at s: h00 = 2s^3 - 3s^2 + 1, h10 = s^3 - 2s^2 + s, h01 = -2s^3 + 3s^2,
// h11 = s^3 - s^2; value = h00 p0 + h10 m0 + h01 p1 + h11 m1 with m = tangent * dt.
// The tangents nobody should read (k0 in, k2 out) are set to odd values.
AnimationCurve ThreeKeys() {
    return AnimationCurve{Keyframe(3, 5, 3, 100),   // given out of order
                          Keyframe(0, 0, 7, 2),
                          Keyframe(2, 1, -1, 9)};
}
}  // namespace

TEST(AnimationCurve, HermiteBetweenKeysWithTangentsScaledByInterval) {
    const AnimationCurve c = ThreeKeys();
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c[0].time, 0.0f);  // sorted

    struct Case { float t, want; };
    const Case cases[] = {
        {0, 0}, {2, 1}, {3, 5},  // at the keys
        // [0, 2], dt = 2, m0 = 2 * 2 = 4, m1 = -1 * 2 = -2.
        // t = 1, s = 0.5: h = 0.5, 0.125, 0.5, -0.125 -> 0.125 * 4 + 0.5 * 1 - 0.125 * -2 = 1.25
        {1, 1.25f},
        // t = 0.5, s = 0.25: h = 0.84375, 0.140625, 0.15625, -0.046875
        //   -> 0.140625 * 4 + 0.15625 * 1 - 0.046875 * -2 = 0.5625 + 0.15625 + 0.09375 = 0.8125
        {0.5f, 0.8125f},
        // [2, 3], dt = 1, m0 = 9, m1 = 3; t = 2.5, s = 0.5:
        //   0.5 * 1 + 0.125 * 9 + 0.5 * 5 - 0.125 * 3 = 0.5 + 1.125 + 2.5 - 0.375 = 3.75
        {2.5f, 3.75f},
        // Outside the keys: held at the first and last value.
        {-1, 0}, {10, 5},
    };
    for (const Case& k : cases) EXPECT_FLOAT_EQ(c.Evaluate(k.t), k.want) << "t = " << k.t;
    EXPECT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValue) {
    const AnimationCurve outStep{Keyframe(0, 1, 0, kInf), Keyframe(1, 3)};
    const AnimationCurve inStep{Keyframe(0, 1), Keyframe(1, 3, -kInf, 0)};
    for (const AnimationCurve* c : {&outStep, &inStep}) {
        EXPECT_EQ(c->Evaluate(0.5f), 1.0f);
        EXPECT_EQ(c->Evaluate(0.999f), 1.0f);
        EXPECT_EQ(c->Evaluate(1.0f), 3.0f);
    }
}

TEST(AnimationCurve, FactoriesAndDegenerateCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
    EXPECT_EQ(AnimationCurve{Keyframe(2, 7)}.Evaluate(-5), 7.0f);

    const AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
    EXPECT_EQ(line.Evaluate(0.5f), 0.5f);  // 0.125 + 0.5 - 0.125, exactly
    // s = 0.25, m0 = m1 = 1: 0.140625 + 0.15625 - 0.046875 = 0.25
    EXPECT_FLOAT_EQ(line.Evaluate(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(2, 10, 4, 20).Evaluate(3), 15.0f);
    // Equal times: one key, no division by zero.
    const AnimationCurve point = AnimationCurve::Linear(1, 4, 1, 8);
    EXPECT_EQ(point.length(), 1);
    EXPECT_EQ(point.Evaluate(1), 4.0f);
    // Flat tangents: s = 0.25 -> h01 * 10 = 0.15625 * 10.
    EXPECT_FLOAT_EQ(AnimationCurve::EaseInOut(0, 0, 1, 10).Evaluate(0.25f), 1.5625f);
    EXPECT_EQ(AnimationCurve::Constant(0, 1, 3).Evaluate(0.5f), 3.0f);
}

TEST(AnimationCurve, EditingKeepsKeysInTimeOrder) {
    AnimationCurve c{Keyframe(0, 0), Keyframe(2, 2)};
    EXPECT_EQ(c.AddKey(1, 5), 1);
    EXPECT_EQ(c.AddKey(1, 6), -1);  // time taken
    EXPECT_EQ(c.AddKey(-1, 3), 0);
    EXPECT_EQ(c.AddKey(std::numeric_limits<float>::quiet_NaN(), 3), -1);
    ASSERT_EQ(c.length(), 4);
    EXPECT_EQ(c.Evaluate(1), 5.0f);

    EXPECT_EQ(c.MoveKey(0, Keyframe(3, 9)), 3);  // -1 moves to the end
    EXPECT_EQ(c[3], Keyframe(3, 9));
    EXPECT_EQ(c.MoveKey(3, Keyframe(1, 4)), 3);  // time 1 taken: keeps time 3
    EXPECT_EQ(c[3], Keyframe(3, 4));
    EXPECT_EQ(c.MoveKey(7, Keyframe(1, 4)), -1);

    EXPECT_TRUE(c.RemoveKey(1));
    EXPECT_FALSE(c.RemoveKey(3));
    EXPECT_FALSE(c.RemoveKey(-1));
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c[1].time, 2.0f);
}

TEST(Gradient, BlendsColourAndAlphaSeparatelyAndHoldsOutside) {
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::white());
    const Gradient g({{Color::blue(), 1.0f}, {Color::red(), 0.0f}},  // sorted on the way in
                     {{1.0f, 0.0f}, {0.0f, 0.5f}});
    EXPECT_EQ(g.Evaluate(0.25f), Color(0.75f, 0, 0.25f, 0.5f));
    EXPECT_EQ(g.Evaluate(0.75f), Color(0.25f, 0, 0.75f, 0));  // alpha held after its last key
    EXPECT_EQ(g.Evaluate(-1.0f), Color(1, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(2.0f), Color(0, 0, 1, 0));
    EXPECT_EQ(Gradient({}, {}).Evaluate(0.5f), Color::white());
}

TEST(AnimationCurve, FlatSegmentsAreExactAndKeysHitAtTheirOwnTimes) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float (*value)(float t);  // by hand
        bool exact;               // flat: to the bit; sloped: to rounding
    };
    const Case cases[] = {
        {"flat 1.5", AnimationCurve{Keyframe(0, 1.5f, 0, 0), Keyframe(100, 1.5f, 0, 0)}, [](float) { return 1.5f; },
         true},
        {"flat 2.5", AnimationCurve{Keyframe(0, 2.5f, 0, 0), Keyframe(100, 2.5f, 0, 0)}, [](float) { return 2.5f; },
         true},
        {"two flat steps",
         AnimationCurve{Keyframe(0, 3, 0, 0), Keyframe(40, 3, 0, 0), Keyframe(41, 7, 0, 0), Keyframe(100, 7, 0, 0)},
         [](float t) { return t <= 40 ? 3.0f : (t >= 41 ? 7.0f : 0.0f); }, true},
        {"linear 0 to 100", AnimationCurve{Keyframe(0, 0, 1, 1), Keyframe(100, 100, 1, 1)}, [](float t) { return t; },
         false},
        {"two slopes",
         AnimationCurve{Keyframe(0, 0, 0.2f, 0.2f), Keyframe(50, 10, 0.2f, 0.4f), Keyframe(100, 30, 0.4f, 0.4f)},
         [](float t) { return t <= 50 ? 0.2f * t : 10.0f + 0.4f * (t - 50.0f); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i <= 100; ++i) {
            const float t = static_cast<float>(i);
            if (c.exact) {
                EXPECT_EQ(c.curve.Evaluate(t), c.value(t)) << "t " << i;
            } else {
                EXPECT_NEAR(c.curve.Evaluate(t), c.value(t), 1e-4f) << "t " << i;
            }
        }
        for (int k = 0; k < c.curve.length(); ++k) EXPECT_EQ(c.curve.Evaluate(c.curve[k].time), c.curve[k].value);
    }
    // A growth value that rounds a flat curve never flips: 1.5 x 100 and 2.5 x 100 at every level.
    const AnimationCurve hp15{Keyframe(1, 1.5f, 0, 0), Keyframe(400, 1.5f, 0, 0)};
    const AnimationCurve hp25{Keyframe(1, 2.5f, 0, 0), Keyframe(400, 2.5f, 0, 0)};
    for (int level = 1; level <= 400; ++level) {
        EXPECT_EQ(eng::Mathf::RoundToInt(hp15.Evaluate(static_cast<float>(level)) * 100.0f), 150) << level;
        EXPECT_EQ(eng::Mathf::RoundToInt(hp25.Evaluate(static_cast<float>(level))), 2) << level;
    }
}
