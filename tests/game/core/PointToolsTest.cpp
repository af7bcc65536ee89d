/*
 * Checks the rectangle test and the random point generator built on the same centre and full size.
 * The rectangle test is first pinned at its edges and then used to judge generated points. Points
 * are drawn from the engine's shared random stream, so each drawing test whose result depends on
 * it seeds the stream first to be repeatable. The last test adds an excluded inner rectangle and
 * sorts the points by which axis keeps them out of it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Vector3.h"
#include "game/core/PointTools.h"

namespace {

using eng::Vector3;
using game::PointTools;

// The name is printed on failure and also becomes the test suffix, so it must be unique and use
// only letters, digits or underscores.
struct WithinCase {
    const char* name;
    Vector3 point;
    bool inside;
};
std::ostream& operator<<(std::ostream& os, const WithinCase& c) { return os << c.name; }

class WithinSquareAreaTest : public testing::TestWithParam<WithinCase> {};

// Area centred on (1, 2) with size (4, 2): x in [-1, 3], y in [1, 3].
TEST_P(WithinSquareAreaTest, EdgesCountAndZIsIgnored) {
    // The centre has z 5 and the size has z 0, so every point listed as inside would fail if depth
    // counted.
    EXPECT_EQ(PointTools::WithinSquareArea(GetParam().point, Vector3(1, 2, 5), Vector3(4, 2, 0)), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Cases, WithinSquareAreaTest,
                         testing::Values(WithinCase{"centre", {1, 2, 0}, true},
                                         WithinCase{"leftEdge", {-1, 2, 0}, true},
                                         WithinCase{"rightEdge", {3, 2, 0}, true},
                                         WithinCase{"bottomEdge", {1, 1, 0}, true},
                                         WithinCase{"topRightCorner", {3, 3, 0}, true},
                                         WithinCase{"farZ", {1, 2, -100}, true},
                                         WithinCase{"pastRight", {3.01f, 2, 0}, false},
                                         WithinCase{"pastLeft", {-1.01f, 2, 0}, false},
                                         WithinCase{"belowBottom", {1, 0.99f, 0}, false},
                                         WithinCase{"aboveTop", {1, 3.01f, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PointToolsTest, RandomPointsLieInsideTheRectangle) {
    eng::Random::InitState(31);
    const Vector3 center(-3, 4, 7), size(6, 2, 9);
    for (int i = 0; i < 2000; ++i) {
        const Vector3 p = PointTools::GetRandomPosInsideSquare(center, size);
        ASSERT_TRUE(PointTools::WithinSquareArea(p, center, size)) << p.x << "," << p.y;
        // The result is flat: z is 0, not the centre's 7.
        ASSERT_EQ(p.z, 0.0f);
    }
}

TEST(PointToolsTest, AZeroSizeAnswersTheCentre) {
    // With no extent, each range shrinks to the centre's own coordinate, while z is still 0 and
    // not 5.
    const Vector3 p = PointTools::GetRandomPosInsideSquare(Vector3(2, -1, 5), Vector3(0, 0, 0));
    EXPECT_EQ(p.x, 2.0f);
    EXPECT_EQ(p.y, -1.0f);
    EXPECT_EQ(p.z, 0.0f);
}

TEST(PointToolsTest, DrawsGoOnWithTheSharedStreamWithoutReseeding) {
    const Vector3 center(0, 0, 0), size(10, 10, 0);
    eng::Random::InitState(8);
    const Vector3 a = PointTools::GetRandomPosInsideSquare(center, size);
    const Vector3 b = PointTools::GetRandomPosInsideSquare(center, size);
    // Reseeding with a fixed seed inside the call would make both points equal. One equal
    // coordinate is allowed.
    EXPECT_FALSE(a.x == b.x && a.y == b.y);

    // Seeded once, the stream decides every point, whatever the clock says.
    eng::Random::InitState(8);
    // Repeats the draws by hand: x first, then y, each over half the size of 10 on either side of
    // 0. Swapping the order would give each axis the other's draw.
    const float x = eng::Random::Range(-5.0f, 5.0f);
    const float y = eng::Random::Range(-5.0f, 5.0f);
    EXPECT_EQ(a.x, x);
    EXPECT_EQ(a.y, y);
}

TEST(PointToolsTest, TheSeedOverloadIgnoresItsExtraArguments) {
    const Vector3 center(1, 1, 0), size(4, 4, 0);
    eng::Random::InitState(3);
    const Vector3 plain = PointTools::GetRandomPosInsideSquare(center, size);
    // Both calls must start from the same stream position; without this the second would continue
    // after the first and differ.
    eng::Random::InitState(3);
    const Vector3 seeded = PointTools::GetRandomPosInsideSquare(center, size, Vector3(9, 9, 9), 1, 2, 12345, true);
    EXPECT_EQ(plain.x, seeded.x);
    EXPECT_EQ(plain.y, seeded.y);
    EXPECT_EQ(seeded.z, 0.0f);
}

TEST(PointToolsTest, TheExcludedRectangleIsAvoidedOnXOnYOrOnBoth) {
    // Area x, y in [-5, 5]; exclusion x, y in [-2, 2].
    const Vector3 center(0, 0, 0), size(10, 10, 0), exclCenter(0, 0, 0), exclSize(4, 4, 0);
    eng::Random::InitState(44);
    // A point may clear the exclusion on x alone, on y alone or on both. In the first two cases
    // the other coordinate is exactly the centre's 0.
    int xOnly = 0, yOnly = 0, both = 0;
    for (int i = 0; i < 3000; ++i) {
        const Vector3 p = PointTools::GetRandomPosInsideSquare(center, size, exclCenter, exclSize);
        ASSERT_TRUE(PointTools::WithinSquareArea(p, center, size));
        ASSERT_EQ(p.z, 0.0f);
        // Half of the exclusion size 4 is 2, and its border counts as outside.
        const bool xOut = std::fabs(p.x) >= 2.0f;
        const bool yOut = std::fabs(p.y) >= 2.0f;
        if (xOut && p.y == 0.0f) {
            xOnly++;  // on the horizontal line through the centre
        } else if (yOut && p.x == 0.0f) {
            yOnly++;
        } else if (xOut && yOut) {
            both++;
        } else {
            FAIL() << "point " << p.x << "," << p.y << " in the excluded rectangle";
        }
    }
    // An even three-way split of 3000 points would give about 1000 each, so 600 leaves room for
    // chance while still catching a kind that rarely occurs.
    EXPECT_GT(xOnly, 600);
    EXPECT_GT(yOnly, 600);
    EXPECT_GT(both, 600);
}

}  // namespace
