/*
 * Runs tables of numbers through the conversions between decibels and gain and between semitones
 * and pitch factor. A test passes a function pointer with rows of input, expected output and
 * tolerance to ExpectConversions, which calls the function once per row. Clamped ends must match
 * exactly, while results of a power or logarithm may differ by a small error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/audio_ui/AudioUtils.h"

namespace {

using game::AudioUtils;

struct Conversion {
    float in;
    float out;
    float tolerance;  // 0: exact
};

// The input goes into the failure trace, since the rows share the same two assertions and could
// not be told apart otherwise. The checks do not abort, so one bad row leaves the later ones
// running.
void ExpectConversions(float (*convert)(float), const std::vector<Conversion>& cases) {
    for (const Conversion& c : cases) {
        SCOPED_TRACE(c.in);
        const float got = convert(c.in);
        // Exact rows avoid a near-comparison so that a clamp returning -79.99999 instead of -80
        // fails.
        if (c.tolerance == 0.0f) {
            EXPECT_EQ(got, c.out);
        } else {
            EXPECT_NEAR(got, c.out, c.tolerance);
        }
    }
}

TEST(AudioUtils, DecibelsToGainSilenceAtMinus80AndSaturationAbove0) {
    ExpectConversions(&AudioUtils::DecibelToLinear, {
                                                        {-80.0f, 0.0f, 0.0f},
                                                        {-120.0f, 0.0f, 0.0f},
                                                        {-79.0f, 0.000112202f, 1e-8f},  // 10^(-79/20)
                                                        {-20.0f, 0.1f, 1e-6f},
                                                        {-6.0f, 0.501187f, 1e-5f},
                                                        {0.0f, 1.0f, 0.0f},
                                                        {6.0f, 1.0f, 0.0f},  // 1.995 clamped
                                                    });
}

TEST(AudioUtils, GainToDecibelsFloorsAtMinus80AndCapsAt0) {
    ExpectConversions(&AudioUtils::LinearToDecibel, {
                                                        {0.0f, -80.0f, 0.0f},
                                                        {-1.0f, -80.0f, 0.0f},
                                                        {1e-5f, -80.0f, 0.0f},  // -100 dB clamped
                                                        {0.5f, -6.0206f, 1e-4f},
                                                        {0.1f, -20.0f, 1e-4f},
                                                        {1.0f, 0.0f, 0.0f},
                                                        {2.0f, 0.0f, 0.0f},  // +6.02 dB clamped
                                                    });
    // NaN compares false with any number, so a floor built on a plain "less than" test could let
    // it through.
    EXPECT_EQ(AudioUtils::LinearToDecibel(std::nanf("")), -80.0f);
}

TEST(AudioUtils, SemitonesToPitchDoubleEveryOctaveUpToFour) {
    // The factor is 2^(semitones/12), so the cap of 4 is reached at 24 semitones. There is no such
    // clamp below: -1000 may give a tiny positive number or zero, as both lie within the
    // tolerance.
    ExpectConversions(&AudioUtils::St2pitch, {
                                                 {0.0f, 1.0f, 0.0f},
                                                 {12.0f, 2.0f, 1e-5f},
                                                 {-12.0f, 0.5f, 1e-5f},
                                                 {7.0f, 1.498307f, 1e-5f},  // 2^(7/12)
                                                 {24.0f, 4.0f, 1e-4f},
                                                 {36.0f, 4.0f, 0.0f},  // 8 clamped
                                                 {-1000.0f, 0.0f, 1e-24f},  // about 8e-26
                                             });
}

TEST(AudioUtils, PitchToSemitonesNeverGivesNaNForFactorsOfZeroOrBelow) {
    ExpectConversions(&AudioUtils::Pitch2st, {
                                                 {1.0f, 0.0f, 0.0f},
                                                 {2.0f, 12.0f, 1e-4f},
                                                 {0.5f, -12.0f, 1e-4f},
                                                 {4.0f, 24.0f, 1e-4f},
                                             });
    // Zero has a logarithm of minus infinity and a negative number has none, which would be NaN.
    // Negative zero equals zero but carries a sign, so it gets its own entry.
    for (float pitch : {0.0f, -0.0f, -1.0f, -4.0f}) {
        SCOPED_TRACE(pitch);
        const float st = AudioUtils::Pitch2st(pitch);
        EXPECT_FALSE(std::isnan(st));
        EXPECT_TRUE(std::isinf(st) && st < 0.0f);
        EXPECT_EQ(AudioUtils::St2pitch(st), 0.0f);  // back to silence-speed, not NaN
    }
}

}  // namespace
