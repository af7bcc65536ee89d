/*
 * Checks four small helpers: a layer test on a bit mask, a search for the time at which a curve
 * reaches a value, a list shuffle and a two-level dictionary. Tables of named cases drive the
 * first and most of the second; the others use direct calls. The expected curve times follow the
 * search step by step, so they include results of stopping early. The shuffle tests seed the
 * engine's shared random generator first, which makes them repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Random.h"
#include "game/core/CustomMethod.h"
#include "game/core/ExtensionMethods.h"
#include "game/core/LayerTools.h"
#include "game/core/MultiKeyDictionary.h"

namespace {

using eng::AnimationCurve;
using eng::Keyframe;

// ---- LayerTools ----

struct LayerCase {
    const char* name;
    int layer;
    int mask;
    bool expected;
};
std::ostream& operator<<(std::ostream& os, const LayerCase& c) { return os << c.name; }

class LayerInLayerMaskTest : public testing::TestWithParam<LayerCase> {};

TEST_P(LayerInLayerMaskTest, TestsBitLayerMod32) {
    EXPECT_EQ(game::LayerTools::LayerInLayerMask(GetParam().layer, GetParam().mask), GetParam().expected);
}

// The bit is picked by layer mod 32: 33 picks bit 1 and 32 picks bit 0. INT_MIN has bit 31 alone
// set, and -1 has all 32 bits set.
INSTANTIATE_TEST_SUITE_P(Cases, LayerInLayerMaskTest,
                         testing::Values(LayerCase{"layer0Set", 0, 0b1, true},
                                         LayerCase{"layer0Clear", 0, 0b10, false},
                                         LayerCase{"layer22", 22, 1 << 22, true},
                                         LayerCase{"layer22OtherBits", 22, ~(1 << 22), false},
                                         LayerCase{"layer31", 31, INT_MIN, true},
                                         LayerCase{"layer33IsBit1", 33, 0b10, true},
                                         LayerCase{"layer33NotBit0", 33, 0b1, false},
                                         LayerCase{"layer32IsBit0", 32, 0b1, true},
                                         LayerCase{"emptyMask", 5, 0, false},
                                         LayerCase{"everything", 17, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- CustomMethod.GetCurveTimeForValue ----

// Straight from (0, 0) to (1, 1).
AnimationCurve Straight() { return AnimationCurve{Keyframe(0, 0, 1, 1), Keyframe(1, 1, 1, 1)}; }
// Rising in two straight pieces: (0, 0) to (1, 1), then to (2, 5).
AnimationCurve TwoPieces() {
    // The middle key arrives with slope 1 and leaves with slope (5 - 1) / (2 - 1) = 4, which keeps
    // both pieces straight. Other tangents would bend the curve and change the expected times.
    return AnimationCurve{Keyframe(0, 0, 1, 1), Keyframe(1, 1, 1, 4), Keyframe(2, 5, 4, 4)};
}

struct CurveCase {
    const char* name;
    // A function and not a curve, so the table holds plain pointers and each test builds its own
    // curve.
    AnimationCurve (*curve)();
    float value;
    int accuracy;
    float expected;
};
std::ostream& operator<<(std::ostream& os, const CurveCase& c) { return os << c.name; }

class CurveTimeTest : public testing::TestWithParam<CurveCase> {};

// Traces by hand (t, step):
// straight, 0.5: (0,1) not taken -> (0,0.5) taken -> (0.5,0.25), then never moves.
// two pieces, 3: (0,2) taken, s=-1 -> (2,-1) tie, not taken -> (2,-0.5) taken, s=+1 -> (1.5,0.25), stays.
// two pieces, 2: (0,2) not taken -> (0,1) taken -> (1,0.5) tie -> (1,0.25) taken -> (1.25,0.125), stays.
// two pieces, 10 (above the curve): (0,2) taken -> (2,1) never taken again.
TEST_P(CurveTimeTest, FindsTheTimeOfTheValue) {
    const CurveCase& c = GetParam();
    // Exact comparison works because the times reached, such as 1.25, are sums of powers of two,
    // which a float holds without rounding.
    EXPECT_EQ(game::CustomMethod::GetCurveTimeForValue(c.curve(), c.value, c.accuracy), c.expected);
}

// accuracy is the number of steps tried. For value 3 on the two pieces, none stays at 0 and one
// jumps to 2. The second tries time 1, which is just as far off (1 against 5, both 2 away), and
// does not move; the third reaches 1.5. A move must bring the value strictly closer.
INSTANTIATE_TEST_SUITE_P(Cases, CurveTimeTest,
                         testing::Values(CurveCase{"straightHalf", Straight, 0.5f, 100, 0.5f},
                                         CurveCase{"straightHalfOneStep", Straight, 0.5f, 1, 0.0f},
                                         CurveCase{"straightHalfTwoSteps", Straight, 0.5f, 2, 0.5f},
                                         CurveCase{"straightStart", Straight, 0.0f, 100, 0.0f},
                                         CurveCase{"straightEnd", Straight, 1.0f, 100, 1.0f},
                                         CurveCase{"risingThree", TwoPieces, 3.0f, 100, 1.5f},
                                         CurveCase{"risingThreeNoSteps", TwoPieces, 3.0f, 0, 0.0f},
                                         CurveCase{"risingThreeOneStep", TwoPieces, 3.0f, 1, 2.0f},
                                         CurveCase{"risingThreeTwoSteps", TwoPieces, 3.0f, 2, 2.0f},
                                         CurveCase{"risingThreeThreeSteps", TwoPieces, 3.0f, 3, 1.5f},
                                         CurveCase{"risingTwo", TwoPieces, 2.0f, 100, 1.25f},
                                         CurveCase{"risingTwoThreeSteps", TwoPieces, 2.0f, 3, 1.0f},
                                         CurveCase{"aboveTheCurve", TwoPieces, 10.0f, 100, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CurveTimeTest, ACurveWithoutKeysAnswersZero) {
    // With no first key to start from, the answer falls back to 0.
    EXPECT_EQ(game::CustomMethod::GetCurveTimeForValue(AnimationCurve{}, 3.0f, 100), 0.0f);
}

TEST(CurveTimeTest, StartsAtTheFirstKeyTime) {
    // Straight from (2, 10) to (6, 30): value 20 at time 4.
    const AnimationCurve c{Keyframe(2, 10, 5, 5), Keyframe(6, 30, 5, 5)};
    // The tangents of 5 are the slope (30 - 10) / (6 - 2), so the line passes through 20 exactly
    // at time 4.
    EXPECT_EQ(game::CustomMethod::GetCurveTimeForValue(c, 20.0f, 100), 4.0f);
}

// ---- ExtensionMethods.Shuffle ----

TEST(ShuffleTest, EmptyAndSingleListsStayAsTheyAre) {
    eng::Random::InitState(1);
    std::vector<int> empty;
    game::ExtensionMethods::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<std::string> one{"slot"};
    // Taken after the empty list, so it covers the single element: shuffling one item must not
    // shift later random results.
    const eng::Random::State before = eng::Random::state();
    game::ExtensionMethods::Shuffle(one);
    EXPECT_EQ(one, std::vector<std::string>{"slot"});
    EXPECT_EQ(eng::Random::state(), before);  // nothing drawn
}

TEST(ShuffleTest, ReachesEveryOrderOfThreeAboutEvenly) {
    eng::Random::InitState(99);
    std::map<std::vector<int>, int> seen;
    constexpr int kRuns = 6000;
    for (int i = 0; i < kRuns; ++i) {
        // A fresh list each run, so each result shows a single shuffle and not a chain of them.
        std::vector<int> v{1, 2, 3};
        game::ExtensionMethods::Shuffle(v);
        seen[v]++;
    }
    // Three elements have 3! = 6 orders. One that never came up would be missing from the map and
    // unseen by the loop below, so the size is checked first.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) {
        // The even share is 6000 / 6 = 1000, so each count must lie above 800 and below 1200.
        EXPECT_GT(count, kRuns / 6 - 200) << order[0] << order[1] << order[2];
        EXPECT_LT(count, kRuns / 6 + 200) << order[0] << order[1] << order[2];
    }
}

TEST(ShuffleTest, KeepsEveryElement) {
    eng::Random::InitState(4);
    // 1 appears twice, so comparing sorted copies also catches a lost duplicate.
    std::vector<int> v{5, 1, 4, 1, 3, 9, 2, 6};
    std::vector<int> sorted = v;
    game::ExtensionMethods::Shuffle(v);
    std::sort(v.begin(), v.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(v, sorted);
}

// ---- MultiKeyDictionary ----

TEST(MultiKeyDictionaryTest, TheIndexerAddsAnEmptyInnerDictionary) {
    game::MultiKeyDictionary<std::string, int, float> d;
    EXPECT_FALSE(d.ContainsKey("a"));
    // Reading through the indexer is enough to add the key; ContainsKey asks without changing the
    // dictionary.
    EXPECT_TRUE(d["a"].empty());
    EXPECT_TRUE(d.ContainsKey("a"));
    EXPECT_EQ(d.size(), 1u);
}

TEST(MultiKeyDictionaryTest, ContainsKeyOfBothKeys) {
    game::MultiKeyDictionary<std::string, int, float> d;
    d["rune"][3] = 1.5f;
    EXPECT_TRUE(d.ContainsKey("rune", 3));
    EXPECT_FALSE(d.ContainsKey("rune", 4));
    EXPECT_FALSE(d.ContainsKey("familiar", 3));
    EXPECT_FALSE(d.ContainsKey("familiar"));  // asking does not add the key
    EXPECT_EQ(d["rune"][3], 1.5f);
    d["rune"][3] = 2.0f;
    // Assigning to an existing pair replaces its value, so the inner dictionary still has one
    // entry.
    EXPECT_EQ(d["rune"].size(), 1u);
    EXPECT_EQ(d["rune"][3], 2.0f);
}

}  // namespace
