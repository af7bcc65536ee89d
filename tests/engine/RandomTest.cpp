#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/Random.h"

using eng::Random;

namespace {
// Every test seeds the shared stream and leaves it as it found it.
class RandomTest : public testing::Test {
protected:
    void SetUp() override {
        saved_ = Random::state();
        Random::InitState(12345);
    }
    void TearDown() override { Random::SetState(saved_); }

    static std::vector<std::uint32_t> Draw(int n) {
        std::vector<std::uint32_t> out;
        for (int i = 0; i < n; ++i) out.push_back(Random::NextUInt());
        return out;
    }

private:
    Random::State saved_;
};
}  // namespace

TEST_F(RandomTest, IntRangeExcludesUpperBoundAndCoversTheRest) {
    struct Case { int a, b; };
    const Case cases[] = {{0, 3}, {-2, 2}, {5, 6}, {10, 20}};
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.b - c.a) << c.a << ".." << c.b;
    }
    // The widest span does not overflow.
    for (int i = 0; i < 100; ++i) ASSERT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST_F(RandomTest, IntRangeWithUpperAtOrBelowLowerGivesLower) {
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(-1, -4), -1);
}

TEST_F(RandomTest, FloatRangeIncludesBothEndsInEitherOrder) {
    // With s0 = 0 and s3 = 0 the next word is 0, so value() = 0.
    const Random::State zeroNext{0u, 1u, 1u, 0u};
    // For value() = 1 the next word needs its low 23 bits set. With s3 = 0 the
    // word is t ^ (t >> 8), t = s0 ^ (s0 << 11). For the word 0x007FFFFF:
    // t = w ^ w>>8 ^ w>>16 = 0x007FFFFF ^ 0x00007FFF ^ 0x0000007F = 0x007F807F, and
    // s0 = t ^ t<<11 ^ t<<22 = 0x007F807F ^ 0xFC03F800 ^ 0x1FC00000 = 0xE3BC787F.
    const Random::State oneNext{0xE3BC787Fu, 1u, 1u, 0u};
    struct Case { Random::State state; float a, b, want; };
    const Case cases[] = {
        {zeroNext, 2.0f, 5.0f, 2.0f}, {oneNext, 2.0f, 5.0f, 5.0f},
        {zeroNext, 5.0f, 2.0f, 5.0f}, {oneNext, 5.0f, 2.0f, 2.0f},
        // In float 0.3 - -2.2 = 2.5 and -2.2 + 2.5 = 0.29999995, short of 0.3:
        // the far end must come out exactly, not merely near.
        {oneNext, -2.2f, 0.3f, 0.3f}, {zeroNext, -2.2f, 0.3f, -2.2f},
        {oneNext, 1.0f, 1e-8f, 1e-8f},
    };
    for (const Case& c : cases) {
        Random::SetState(c.state);
        EXPECT_EQ(Random::Range(c.a, c.b), c.want) << c.a << ".." << c.b;
    }
    Random::SetState(oneNext);
    EXPECT_EQ(Random::value(), 1.0f);

    Random::InitState(99);
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::Range(-1.5f, 0.25f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 0.25f);
        const float w = Random::Range(3.0f, -3.0f);
        ASSERT_GE(w, -3.0f);
        ASSERT_LE(w, 3.0f);
    }
}

TEST_F(RandomTest, SeedFixesTheSequence) {
    // Seed 0: s0 = 0, s1 = 0 * 1812433253 + 1 = 1, s2 = 1812433254 (0x6C078966),
    // s3 = 0x6C078966 * 1812433253 + 1 mod 2^32 = 0x714ACB3F.
    // First word: t = 0, so s3 ^ s3 >> 19 = 0x714ACB3F ^ 0xE29 = 0x714AC516.
    // Second: t = 1 ^ 1 << 11 = 0x801; 0x714AC516 ^ 0xE29 ^ 0x801 ^ 0x8 = 0x714AC336.
    Random::InitState(0);
    EXPECT_EQ(Random::state(), (Random::State{0u, 1u, 0x6C078966u, 0x714ACB3Fu}));
    EXPECT_EQ(Random::NextUInt(), 0x714AC516u);
    EXPECT_EQ(Random::NextUInt(), 0x714AC336u);

    Random::InitState(42);
    const auto first = Draw(20);
    Random::InitState(42);
    EXPECT_EQ(Draw(20), first);
    Random::InitState(43);
    EXPECT_NE(Draw(20), first);
}

TEST_F(RandomTest, SavedStateReplaysTheStream) {
    Draw(5);
    const Random::State mark = Random::state();
    const auto ahead = Draw(10);
    Random::SetState(mark);
    EXPECT_EQ(Draw(10), ahead);

    // An all-zero state would be stuck at zero; it is read as seed 0.
    Random::SetState(Random::State{});
    EXPECT_EQ(Random::state(), Random::StateForSeed(0));
}

TEST_F(RandomTest, ShapesStayOnOrInsideTheUnitShapes) {
    int leftHalf = 0;
    for (int i = 0; i < 1000; ++i) {
        const eng::Vector2 c = Random::insideUnitCircle();
        ASSERT_LE(c.magnitude(), 1.0f + 1e-6f);
        if (c.x < 0) ++leftHalf;
        ASSERT_LE(Random::insideUnitSphere().magnitude(), 1.0f + 1e-6f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
        const eng::Quaternion q = Random::rotation();
        ASSERT_NEAR(eng::Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    EXPECT_GT(leftHalf, 400);  // spread over the disc, not one side
    EXPECT_LT(leftHalf, 600);
}
