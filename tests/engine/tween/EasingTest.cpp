/*
 * Checks the easing curves as pure functions: an ease and a progress go in, an eased factor comes
 * out, and no runtime or clock is involved. Curves that run from 0 to 1 are held to exact ends and
 * to values worked out by hand in between. Punch is tested apart because it ends where it began.
 * The last test covers a number that names no curve, which has to behave as Linear.
 */
#include <gtest/gtest.h>

#include "engine/tween/Easing.h"

using namespace eng;

namespace {

// Punch is left out on purpose: it returns 0 at progress 1, so the end checks below would fail for
// it.
const Ease kStandard[] = {Ease::Linear,    Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,
                          Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic,
                          Ease::InExpo,    Ease::OutExpo,   Ease::InOutExpo,  Ease::InBack,       Ease::OutBack,
                          Ease::InOutBack, Ease::InElastic, Ease::OutElastic, Ease::InOutElastic};

TEST(Easing, EveryStandardCurveIsExactAtBothEnds) {
    for (Ease e : kStandard) {
        // These compare exactly, not within a tolerance, so a curve built on sines or powers may
        // not leave a rounding error at its ends.
        EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f) << static_cast<int>(e);
        EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f) << static_cast<int>(e);
        // Outside 0..1 the progress is clamped.
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.0f) << static_cast<int>(e);
        EXPECT_EQ(Easing::Evaluate(e, 1.5f), 1.0f) << static_cast<int>(e);
    }
}

TEST(Easing, CurvesMatchHandComputedValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // c1 = 1.70158, c3 = c1 + 1 = 2.70158, c2 = c1 * 1.525 = 2.5949095;
    // c4 = 2pi/3, c5 = 2pi/4.5.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InSine, 0.5f, 0.29289322f},      // 1 - cos(pi/4)
        {Ease::OutSine, 0.5f, 0.70710678f},     // sin(pi/4)
        {Ease::InOutSine, 0.25f, 0.14644661f},  // (1 - cos(pi/4)) / 2
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   // 2 * 0.0625
        {Ease::InOutQuad, 0.75f, 0.875f},   // 1 - 0.5^2 / 2
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},  // 4 * 0.25^3
        {Ease::InOutCubic, 0.75f, 0.9375f},  // 1 - 0.5^3 / 2
        {Ease::InExpo, 0.5f, 0.03125f},      // 2^-5
        {Ease::OutExpo, 0.5f, 0.96875f},     // 1 - 2^-5
        {Ease::InOutExpo, 0.25f, 0.015625f},  // 2^-5 / 2
        {Ease::InOutExpo, 0.75f, 0.984375f},  // (2 - 2^-5) / 2
        {Ease::InBack, 0.5f, -0.0876975f},    // c3/8 - c1/4
        {Ease::OutBack, 0.5f, 1.0876975f},    // 1 - c3/8 + c1/4
        {Ease::InOutBack, 0.25f, -0.0996818f},  // 0.5^2 * ((c2+1)*0.5 - c2) / 2
        {Ease::InElastic, 0.5f, -0.015625f},    // -2^-5 * sin(-5.75 c4) = -2^-5 * sin(pi/6)
        {Ease::OutElastic, 0.5f, 1.015625f},    // 2^-5 * sin(4.25 c4) + 1 = 2^-5 * sin(5pi/6) + 1
        {Ease::InOutElastic, 0.25f, 0.0119694f},  // -(2^-5 * sin(-6.125 c5)) / 2, sin(230 deg) = -0.76604444
    };
    // The in-out curves are sampled at 0.25 or 0.75, where the half being played is itself half
    // way through. The failure message carries t because some eases appear twice.
    for (const Case& c : cases) {
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 2e-6f) << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(Easing, PunchGoesOutToTheOffsetAndBackToTheStart) {
    // Both ends are 0: the factor rises to 1 at kPunchPeak, then swings past 0 to the other side
    // and dies away.
    EXPECT_EQ(Easing::Evaluate(Ease::Punch, 0.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(Ease::Punch, 1.0f), 0.0f);
    EXPECT_NEAR(Easing::Evaluate(Ease::Punch, Easing::kPunchPeak), 1.0f, 1e-6f);
    // Half way up the quarter sine: sin(pi/4).
    EXPECT_NEAR(Easing::Evaluate(Ease::Punch, Easing::kPunchPeak / 2), 0.70710678f, 1e-6f);
    // A third of the swing (u = 1/3): cos(pi) * (2/3)^8 * (1 + 8/3) = -0.1430675.
    EXPECT_NEAR(Easing::Evaluate(Ease::Punch, Easing::kPunchPeak + (1.0f - Easing::kPunchPeak) / 3.0f), -0.1430675f,
                1e-5f);
}

TEST(Easing, UnknownValuesFromContentPlayLinear) {
    EXPECT_FLOAT_EQ(Easing::Evaluate(static_cast<Ease>(99), 0.3f), 0.3f);
}

}  // namespace
