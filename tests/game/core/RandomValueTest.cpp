/*
 * Checks RandomValue::Range, which draws a number between two bounds while avoiding an excluded
 * band, in its float and integer forms. One table of cases for each form feeds a shared helper
 * that seeds the generator, draws 4000 values and sorts them into a low and a high side. Two
 * separate tests cover what the tables cannot: that a covered range still yields all its integers,
 * and how far one call moves the generator. The generator's state is shared, so each test seeds it
 * before drawing.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Random.h"
#include "game/core/RandomValue.h"

namespace {

using game::RandomValue;

// Every draw must land in [lowFrom, lowTo] or [highFrom, highTo]; when both sides are
// possible, both must come up.
struct RangeCase {
    // Also becomes the end of the test's name, so it must be unique within its table and hold only
    // letters, digits or underscores.
    const char* name;
    float min, max, excludeMin, excludeMax;
    // When only one side is possible, both pairs hold the same interval. The low check runs first
    // and takes each hit, so the high count stays 0 and bothSides has to be false.
    float lowFrom, lowTo;
    float highFrom, highTo;
    bool bothSides;
};
std::ostream& operator<<(std::ostream& os, const RangeCase& c) { return os << c.name; }

class RandomValueFloatTest : public testing::TestWithParam<RangeCase> {};
class RandomValueIntTest : public testing::TestWithParam<RangeCase> {};

constexpr int kDraws = 4000;

// Draws many values and checks each lands on an allowed side (and both sides come up).
template <class Draw>
void ExpectDrawsOnAllowedSides(const RangeCase& c, unsigned seed, Draw draw) {
    eng::Random::InitState(static_cast<int>(seed));
    int low = 0, high = 0;
    for (int i = 0; i < kDraws; ++i) {
        const float v = static_cast<float>(draw());
        if (v >= c.lowFrom && v <= c.lowTo) {
            low++;
        } else if (v >= c.highFrom && v <= c.highTo) {
            high++;
        } else {
            // FAIL returns from this helper, which is why it must return void; the side counts
            // below are then skipped.
            FAIL() << "draw " << v << " outside the allowed sides";
        }
    }
    if (c.bothSides) {
        // In the middle cases both sides are equally large (0-4 and 6-10, or 0-3 and 6-9), so
        // about 2000 draws each are expected. The bar of 1000 leaves wide room for chance.
        EXPECT_GT(low, kDraws / 4);
        EXPECT_GT(high, kDraws / 4);
    }
}

TEST_P(RandomValueFloatTest, DrawsStayOnTheAllowedSides) {
    const RangeCase& c = GetParam();
    ExpectDrawsOnAllowedSides(c, 2024, [&] { return RandomValue::Range(c.min, c.max, c.excludeMin, c.excludeMax); });
}

// Float forms include both ends of each draw.
INSTANTIATE_TEST_SUITE_P(
    Cases, RandomValueFloatTest,
    testing::Values(RangeCase{"startsInsideExclusion", 0, 10, -5, 3, 3, 10, 3, 10, false},
                    RangeCase{"endsInsideExclusion", 0, 10, 5, 12, 0, 5, 0, 5, false},
                    RangeCase{"exclusionCoversRange", 2, 4, 0, 10, 2, 4, 2, 4, false},
                    RangeCase{"exclusionInTheMiddle", 0, 10, 4, 6, 0, 4, 6, 10, true},
                    RangeCase{"exclusionAbove", 0, 10, 20, 30, 0, 10, 0, 10, false},
                    RangeCase{"exclusionBelow", 0, 10, -8, -2, 0, 10, 0, 10, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(RandomValueIntTest, DrawsStayOnTheAllowedSides) {
    const RangeCase& c = GetParam();
    ExpectDrawsOnAllowedSides(c, 77, [&] {
        // The int arguments pick the integer overload. The table holds whole numbers, so the casts
        // lose nothing.
        return RandomValue::Range(static_cast<int>(c.min), static_cast<int>(c.max), static_cast<int>(c.excludeMin),
                                  static_cast<int>(c.excludeMax));
    });
}

// Integer forms exclude the upper bound of each draw.
INSTANTIATE_TEST_SUITE_P(
    Cases, RandomValueIntTest,
    testing::Values(RangeCase{"startsInsideExclusion", 0, 10, -5, 3, 3, 9, 3, 9, false},
                    RangeCase{"endsInsideExclusion", 0, 10, 5, 12, 0, 4, 0, 4, false},
                    RangeCase{"exclusionCoversRange", 2, 4, 0, 10, 2, 3, 2, 3, false},
                    RangeCase{"exclusionInTheMiddle", 0, 10, 4, 6, 0, 3, 6, 9, true},
                    RangeCase{"exclusionAbove", 0, 10, 20, 30, 0, 9, 0, 9, false},
                    RangeCase{"exclusionBelow", 0, 10, -8, -2, 0, 9, 0, 9, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RandomValueTest, CoverageSeesEveryValueOfTheRange) {
    eng::Random::InitState(5);
    bool seen2 = false, seen3 = false;
    for (int i = 0; i < 200; ++i) {
        // The exclusion 0-10 swallows the range 2-4, so the draw ignores it. With the upper bound
        // left out, only 2 and 3 remain.
        const int v = RandomValue::Range(2, 4, 0, 10);
        seen2 |= v == 2;
        seen3 |= v == 3;
    }
    EXPECT_TRUE(seen2);
    EXPECT_TRUE(seen3);
}

TEST(RandomValueTest, AMiddleExclusionTakesThreeDrawsEveryTime) {
    eng::Random::InitState(9);
    RandomValue::Range(0.0f, 10.0f, 4.0f, 6.0f);
    const eng::Random::State after = eng::Random::state();
    eng::Random::InitState(9);
    // Replays the same seed with three raw draws. Equal states prove that Range used exactly
    // three, a number that decides what later draws from this generator return.
    for (int i = 0; i < 3; ++i) eng::Random::NextUInt();
    EXPECT_EQ(after, eng::Random::state());
}

}  // namespace
