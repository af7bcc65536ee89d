/*
 * Fixes the numeric behaviour of the math types: scalar helpers, vectors, rotations, colours,
 * rectangles, boxes and the string hash. Much of it concerns the edges, such as halves, inverted
 * bounds, zero lengths, NaN and values beyond the int range, where a plain formula would give NaN
 * or a wrong result. Vector and quaternion equality is approximate, so tests that need an exact
 * result compare single components. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/Hash.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

using eng::Bounds;
using eng::Color;
using eng::Color32;
using eng::Mathf;
using eng::Quaternion;
using eng::Rect;
using eng::Vector2;
using eng::Vector3;

namespace {
// Compares by component with an absolute tolerance, since a rotated axis may leave a tiny
// remainder where the exact answer is 0.
void ExpectVec(const Vector3& got, const Vector3& want, float tol = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}
}  // namespace

TEST(Mathf, RoundsHalvesToEven) {
    struct Case { float in; int out; };
    // Adding 0.5 and flooring would fail here: 0.49999997f + 0.5f rounds up to 1, and 8388609 +
    // 0.5 rounds to 8388610.
    const Case cases[] = {
        {2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0}, {1.5f, 2}, {-0.5f, 0}, {-1.5f, -2},
        {2.4999f, 2}, {2.5001f, 3}, {-2.5001f, -3},
        {0.49999997f, 0},         // largest float below 0.5
        {8388609.0f, 8388609},    // odd whole number above 2^23 stays as it is
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
    }
    // No undefined conversion outside the int range.
    EXPECT_EQ(Mathf::RoundToInt(1e10f), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(-1e10f), INT_MIN);
    // NaN compares false with both limits, so range checks alone would not catch it before the
    // conversion.
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    // A plain cast would cut -0.5 off to 0; floor has to go down to -1.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

TEST(Mathf, ClampTestsLowFirstSoInvertedBoundsAreDefined) {
    // lo = 10 > hi = 0: below lo gives lo; otherwise above hi gives hi.
    EXPECT_EQ(Mathf::Clamp(-5.0f, 10.0f, 0.0f), 10.0f);
    // 5 is both below lo and above hi, so this case shows which test comes first.
    EXPECT_EQ(Mathf::Clamp(5.0f, 10.0f, 0.0f), 10.0f);
    EXPECT_EQ(Mathf::Clamp(15.0f, 10.0f, 0.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(-5, 10, 0), 10);
    EXPECT_EQ(Mathf::Clamp(15, 10, 0), 0);
    EXPECT_EQ(Mathf::Clamp(7, 0, 10), 7);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
}

TEST(Mathf, MoveTowardsArrivesExactlyAndNeverBackwards) {
    float v = 0.0f;
    // Three steps reach about 0.9. The fourth has only 0.1 left to go, less than the step, so it
    // returns the target itself.
    for (int i = 0; i < 3; ++i) v = Mathf::MoveTowards(v, 1.0f, 0.3f);
    EXPECT_LT(v, 1.0f);
    v = Mathf::MoveTowards(v, 1.0f, 0.3f);
    EXPECT_EQ(v, 1.0f);  // lands on the target, not 1.2
    EXPECT_EQ(Mathf::MoveTowards(v, 1.0f, 0.3f), 1.0f);
    EXPECT_EQ(Mathf::MoveTowards(5.0f, 1.0f, 1.5f), 3.5f);
    // A negative step stays put instead of moving away.
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, -0.5f), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(1.0f, 1.0f, -0.5f), 1.0f);
    EXPECT_EQ(Mathf::MoveTowardsAngle(0.0f, 90.0f, -5.0f), 0.0f);

    // (0,0) -> (3,4) is 5 long; a step of 2 goes 2/5 of the way.
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 2.0f), Vector2(1.2f, 1.6f));
    // The distance left is 5 - 2 = 3, less than the step of 3.5. The components are compared
    // singly because == on vectors would also accept a near miss.
    const Vector2 arrived = Vector2::MoveTowards({1.2f, 1.6f}, {3, 4}, 3.5f);
    EXPECT_EQ(arrived.x, 3.0f);
    EXPECT_EQ(arrived.y, 4.0f);
    const Vector3 still = Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, -1.0f);
    EXPECT_EQ(still.x, 0.0f);
    EXPECT_EQ(still.y, 0.0f);
}

TEST(Mathf, SignApproximatelyAndRanges) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Zero counts as positive, and negative zero does too, so the sign bit alone must not decide.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);

    // 1.0f + 1e-7f is the next float, about 1.2e-7 away and within the relative limit of 1e-6. The
    // 1e-5 below is outside it.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-38f));  // below 8 * FLT_MIN
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-6f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));  // relative: 1e-6 * 1e6 = 1
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2.0f));

    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    // 2 + (4 - 2) * 1.5 = 5, where the clamped form stops at t = 1 and gives 4.
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    // An empty range would be 0 / 0, so the result is fixed at 0.
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(Mathf::Repeat(7.0f, 3.0f), 1.0f);
    // The result lies in [0, 3), so -1 wraps to 2; fmod would keep the sign and give -1.
    EXPECT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_EQ(Mathf::Repeat(5.0f, 0.0f), 0.0f);  // no NaN from a zero length
    EXPECT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);  // up to 2 at t = 2, back down
    EXPECT_EQ(Mathf::PingPong(5.0f, 2.0f), 1.0f);  // 0 at t = 4, rising again
    // The shorter way round: 10 - 350 = -340, and adding 360 gives 20.
    EXPECT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    // 350 + 20 * 0.5 = 360. The result is not wrapped back to 0, so callers may get angles of 360
    // or more.
    EXPECT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    // 3 is as far from 2 as from 4, and the tie goes up. 5 is nearer to 4 than to 8.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(3), 4);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(5), 4);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(0), 1);
    // Zero needs its own check, because the usual n & (n - 1) test would accept it.
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, 9, 2}), 9);
}

TEST(Mathf, SmoothDampClosesInWithoutOvershoot) {
    float v = 0.0f, vel = 0.0f, last = 0.0f;
    for (int i = 0; i < 200; ++i) {
        // The caller keeps vel between calls, and each call updates it. 200 steps of 0.02 make 4
        // seconds, more than 13 smooth times.
        v = Mathf::SmoothDamp(v, 10.0f, vel, 0.3f, Mathf::Infinity, 0.02f);
        ASSERT_GE(v, last);
        ASSERT_LE(v, 10.0f);
        last = v;
    }
    EXPECT_NEAR(v, 10.0f, 1e-3f);
    float vel2 = 3.0f;
    // With no time passed, both the value and the caller's velocity stay as they were.
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 10.0f, vel2, 0.3f, Mathf::Infinity, 0.0f), 1.0f);
    EXPECT_EQ(vel2, 3.0f);
}

TEST(Vector, ApproximateEqualityNormalisingAndAngles) {
    EXPECT_EQ(Vector2(1, 1), Vector2(1.000001f, 1));
    EXPECT_NE(Vector2(1, 1), Vector2(1.0001f, 1));
    // A vector too short to have a reliable direction gives zero, so the result is not always of
    // length 1.
    EXPECT_EQ(Vector2(1e-6f, 0).normalized(), Vector2::zero());
    EXPECT_EQ(Vector2(3, 4).normalized(), Vector2(0.6f, 0.8f));
    EXPECT_EQ(Vector2::ClampMagnitude({3, 4}, 2.5f), Vector2(1.5f, 2.0f));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 2}, 3.0f), Vector2(2, 2));
    EXPECT_NEAR(Vector2::Angle({1, 0}, {0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, 1}), 90.0f, 1e-4f);
    // Counterclockwise is positive; going from up to right is clockwise, hence -90.
    EXPECT_NEAR(Vector2::SignedAngle({0, 1}, {1, 0}), -90.0f, 1e-4f);
    EXPECT_EQ(Vector2::Angle({0, 0}, {0, 1}), 0.0f);
    EXPECT_EQ(Vector2::Perpendicular({1, 0}), Vector2(0, 1));
    EXPECT_THROW(Vector2()[2], std::out_of_range);

    // Both conversions are implicit: widening sets z to 0, and narrowing drops z without notice.
    const Vector3 widened = Vector2(1, 2);
    EXPECT_EQ(widened.z, 0.0f);
    const Vector2 narrowed = Vector3(1, 2, 3);
    EXPECT_EQ(narrowed, Vector2(1, 2));
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    // The axis need not have length 1: dot = 10, squared length = 25, and 10 / 25 * 5 = 2. A zero
    // axis would divide by zero, so it gives zero.
    EXPECT_EQ(Vector3::Project({2, 3, 0}, {5, 0, 0}), Vector3(2, 0, 0));
    EXPECT_EQ(Vector3::Project({2, 3, 0}, Vector3::zero()), Vector3::zero());
    EXPECT_NEAR(Vector3::SignedAngle({1, 0, 0}, {0, 1, 0}, Vector3::forward()), 90.0f, 1e-4f);
}

TEST(Quaternion, EulerOrderIsZThenXThenY) {
    struct Case { Vector3 euler, in, out; };
    // The first two cases fix the turning direction, the next two the order. With Y before X,
    // forward would go to (1, 0, 0) and X would leave it there.
    const Case cases[] = {
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        // X before Y: forward pitches to down, and Y then leaves it there.
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
        // Z before Y: right turns to up, and Y then leaves it there.
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectVec(Quaternion::Euler(c.euler) * c.in, c.out);
    }
}

TEST(Quaternion, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case { Vector3 in, out; };
    const Case cases[] = {
        {{0, 0, 90}, {0, 0, 90}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, 200, 10}, {330, 200, 10}},
        {{0, 0, -90}, {0, 0, 270}},
        {{10, 0, 370}, {10, 0, 10}},
        // Rx(120) = Ry(180) Rx(60) Rz(180): x is brought back into [-90, 90].
        {{120, 0, 0}, {60, 180, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        const Quaternion q = Quaternion::Euler(c.in);
        const Vector3 e = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
            // Compared around the circle, so 359.9999 passes where 0 is expected.
            EXPECT_NEAR(Mathf::DeltaAngle(e[i], c.out[i]), 0.0f, 1e-3f) << "axis " << i;
        }
        // Other angles than those given may come back, as for 120 about x, but they must describe
        // the same rotation.
        EXPECT_EQ(Quaternion::Euler(e), q);
    }
    EXPECT_EQ(Quaternion().eulerAngles().x, 0.0f);
    // -0 == 0 holds, so only the sign bit shows the difference. It would also appear as -0.0 in
    // the JSON text.
    EXPECT_FALSE(std::signbit(Quaternion::Euler(0, 0, 90).eulerAngles().x));  // never -0
}

TEST(Quaternion, OperationsAgreeWithEachOther) {
    const Quaternion q = Quaternion::Euler(20, 30, 40);
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity());
    EXPECT_EQ(Quaternion(-q.x, -q.y, -q.z, -q.w), q);  // same rotation
    // The axis has length 2 and must be normalised first, or the quaternion would not be a unit
    // one.
    EXPECT_EQ(Quaternion::AngleAxis(90, {0, 0, 2}), Quaternion::Euler(0, 0, 90));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 0, 90)), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 0, 90), 0.5f),
                                  Quaternion::Euler(0, 0, 45)), 0.0f, 1e-2f);

    const Quaternion look = Quaternion::LookRotation({1, 0, 0});
    ExpectVec(look * Vector3::forward(), {1, 0, 0});
    ExpectVec(look * Vector3::up(), {0, 1, 0});
    // With up parallel to the direction their cross product is zero, so a substitute axis is
    // needed. Only forward is checked, as the roll is then a free choice.
    ExpectVec(Quaternion::LookRotation({0, 1, 0}) * Vector3::forward(), {0, 1, 0});  // up along forward
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    EXPECT_EQ(Quaternion::AngleAxis(30, Vector3::zero()), Quaternion::identity());
}

TEST(ColorRectBounds, ValueTypes) {
    const Color32 c = Color(0.5f, 1.2f, -0.1f, 0.2f);  // 127.5 -> 128; clamped; 0.2 * 255 = 51
    EXPECT_EQ(c, Color32(128, 255, 0, 51));
    const Color back = Color32(255, 0, 51, 255);
    EXPECT_EQ(back, Color(1.0f, 0.0f, 0.2f, 1.0f));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white());
    // Scaling by a number scales alpha as well.
    EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::red() * Color(0.5f, 1, 1, 0.5f), Color(0.5f, 0, 0, 0.5f));
    EXPECT_EQ(Color().a, 1.0f);

    Rect r(0, 0, 2, 1);
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_TRUE(r.Contains({1.999f, 0.999f}));
    EXPECT_FALSE(r.Contains({2, 0.5f}));  // max edges exclusive
    EXPECT_FALSE(r.Contains({1, 1}));
    EXPECT_FALSE(r.Overlaps(Rect(2, 0, 1, 1)));  // edge contact only
    EXPECT_TRUE(r.Overlaps(Rect(1.5f, 0.5f, 1, 1)));
    // The rectangle covers x from 0 to 2, but its width is negative. The plain test wants x >= 2
    // and x < 0 at once; the flag admits inverted sizes.
    EXPECT_FALSE(Rect(2, 0, -2, 1).Contains({1, 0.5f}));
    EXPECT_TRUE(Rect(2, 0, -2, 1).Contains({1, 0.5f}, true));
    r.SetXMin(0.5f);  // keeps xMax at 2
    EXPECT_EQ(r, Rect(0.5f, 0, 1.5f, 1));
    // Takes two corners, not a size: 4 - 1 = 3 and 6 - 2 = 4.
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
    EXPECT_EQ(Rect(0, 0, 2, 4).center(), Vector2(1, 2));

    // The second argument is the full size, so the faces lie at -1 and 1. Unlike Rect, a box
    // includes its maximum faces, and touching boxes intersect.
    Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(b.Contains({1, 1, 1}));  // faces included
    EXPECT_FALSE(b.Contains({1.001f, 0, 0}));
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching
    EXPECT_FALSE(b.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
    EXPECT_EQ(b.ClosestPoint({5, 0.5f, 0}), Vector3(1, 0.5f, 0));
    EXPECT_EQ(b.ClosestPoint({0.2f, 0.3f, 0}), Vector3(0.2f, 0.3f, 0));
    // x now runs from -1 to 3, so the centre moves to 1 and the size grows to 4.
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(b.center, Vector3(1, 0, 0));
    EXPECT_EQ(b.size(), Vector3(4, 2, 2));
    // Adds to the full size, so each face moves out by 1.
    b.Expand(2.0f);
    EXPECT_EQ(b.size(), Vector3(6, 4, 4));
}

TEST(Hash, IsFnv1a32AsSignedInt) {
    // Offset basis for "", and for "a": (0x811C9DC5 ^ 0x61) * 0x01000193 mod 2^32 = 0xE40C292C.
    static_assert(eng::Hash("") == static_cast<int>(0x811C9DC5u));
    // Above INT_MAX, so the int is negative, here -468965076. A negative hash is an ordinary
    // value, not an error mark.
    EXPECT_EQ(eng::Hash("a"), static_cast<int>(0xE40C292Cu));
    EXPECT_NE(eng::Hash("Attack"), eng::Hash("attack"));
}
