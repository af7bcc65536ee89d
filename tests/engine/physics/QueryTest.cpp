/*
 * Asks the physics world about points, boxes, circles and rays and checks which colliders answer,
 * in what order and at what distance. No test here runs a step, so each answer must come from the
 * current transforms and fields. Overlap queries list colliders in creation order, while ray hits
 * are sorted by distance. Tests that loop over cases destroy their box after each one, because
 * every live collider in range would be counted. Later tests check the shapes themselves:
 * capsules, concave polygons, extra paths and bounds.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/ContactJournal.h"

using namespace eng;

namespace {

// Adds a helper for plain boxes without a contact log or a body; queries need neither.
class Queries : public physicstest::PhysicsFixture {
protected:
    BoxCollider2D* Box(const std::string& name, float x, float y, Vector2 size = {1, 1}) {
        auto* b = At(name, x, y)->AddComponent<BoxCollider2D>();
        b->size = size;
        return b;
    }
};

// For values that pass through rotation, scaling or a square root. Results that must be exact are
// compared with EXPECT_EQ instead.
constexpr float kTol = 1e-5f;

// The return value says how many slots are valid. A non-null slot beyond that count may be left
// from an earlier query, so callers must not scan for the first null.
TEST_F(Queries, OverlapBoxFillsFromTheFirstSlotAndLeavesLaterSlotsAsTheyWere) {
    BoxCollider2D* a = Box("A", 0, 0);
    BoxCollider2D* b = Box("B", 1, 0);
    BoxCollider2D* c = Box("C", 2, 0);
    Box("Far", 50, 0);
    Collider2D* slots[5] = {};
    // The query covers x from -1 to 3, which takes in A, B and C (-0.5 to 2.5) and leaves Far out.
    EXPECT_EQ(Physics2D::OverlapBox({1, 0}, {4, 1}, 0, slots), 3);
    EXPECT_EQ(slots[0], a);
    EXPECT_EQ(slots[1], b);
    EXPECT_EQ(slots[2], c);
    EXPECT_EQ(slots[3], nullptr);

    // One hit: slot 0 is overwritten, slots 1 and 2 keep the earlier results.
    EXPECT_EQ(Physics2D::OverlapBox({2.3f, 0}, {0.5f, 0.5f}, 0, slots), 1);
    // The second query covers x from 2.05 to 2.55. B ends at 1.5, so only C is hit, and it now
    // stands in both slot 0 and slot 2.
    EXPECT_EQ(slots[0], c);
    EXPECT_EQ(slots[1], b);
    EXPECT_EQ(slots[2], c);
    EXPECT_EQ(slots[3], nullptr);

    // A box without area asks about its centre.
    EXPECT_EQ(Physics2D::OverlapBoxAll({2.2f, 0}, {0, 0}, 0), (std::vector<Collider2D*>{c}));

    // No hit: nothing is written at all.
    EXPECT_EQ(Physics2D::OverlapBox({20, 0}, {1, 1}, 0, slots), 0);
    EXPECT_EQ(slots[0], c);
}

// All six boxes lie in the query, but only the first three made fit the array, and the count
// returned is 3, not 6.
TEST_F(Queries, OverlapBoxIntoHandlesStopsAtTheirCapacity) {
    std::vector<BoxCollider2D*> made;
    for (int i = 0; i < 6; ++i) made.push_back(Box("B" + std::to_string(i), 0.1f * static_cast<float>(i), 0));
    std::array<Ref<Collider2D>, 3> slots;
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {2, 2}, 0, slots), 3);
    EXPECT_EQ(slots[0], made[0]);
    EXPECT_EQ(slots[2], made[2]);
    // A slot holding a destroyed collider reads empty instead of dangling.
    DestroyImmediate(&made[1]->gameObject());
    EXPECT_FALSE(slots[1]);
    std::vector<Collider2D*> empty;
    // The capacity is the vector's current size. An empty vector is not grown, so the query
    // returns 0 although five boxes are there.
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {2, 2}, 0, empty), 0);
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {2, 2}, 0).size(), 5u);
}

// Turns first the query, then the collider. The strip reaches 2 along its length; (1, 1) is about
// 1.41 from the origin, so a turn of 45 degrees brings it within reach, while unturned the strip
// ends at y = 0.1 and the box starts at 0.9.
TEST_F(Queries, RotatedBoxes) {
    struct Case {
        const char* name;
        float queryAngle;
        float colliderAngle;
        Vector2 colliderAt;
        bool hit;
    };
    // A thin query strip 4 x 0.2 at the origin and a 0.2 box.
    const Case cases[] = {
        {"strip along x misses the diagonal", 0, 0, {1, 1}, false},
        {"strip turned 45 reaches the diagonal", 45, 0, {1, 1}, true},
        {"strip turned 45 misses the other diagonal", 45, 0, {1, -1}, false},
        {"strip turned -45 reaches it", -45, 0, {1, -1}, true},
        {"strip turned 90 covers the y axis", 90, 0, {0, 1.8f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider2D* b = Box("B", c.colliderAt.x, c.colliderAt.y, {0.2f, 0.2f});
        EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {4, 0.2f}, c.queryAngle).size(), c.hit ? 1u : 0u);
        DestroyImmediate(&b->gameObject());
    }
    // A collider turned by its transform: a 4 x 0.2 bar turned 90 degrees reaches (0, 1.8).
    BoxCollider2D* bar = Box("Bar", 0, 0, {4, 0.2f});
    // Before the turn the bar ends at y = 0.1, so the same point misses now and hits after the
    // rotation.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1.8f}), nullptr);
    bar->transform().SetRotation(Quaternion::Euler(0, 0, 90));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1.8f}), bar);
    EXPECT_EQ(Physics2D::OverlapPoint({1.8f, 0}), nullptr);
    // The bounds follow the turned shape, so width and height change places.
    const Bounds bb = bar->bounds();
    EXPECT_NEAR(bb.size().x, 0.2f, kTol);
    EXPECT_NEAR(bb.size().y, 4.0f, kTol);
}

// A negative scale or a half turn must mirror the whole shape. Each hit at the mirrored place is
// paired with a miss at the place where the unmirrored shape would be.
TEST_F(Queries, MirroredParentMirrorsOffsetsAndPoints) {
    GameObject* root = At("Root", 10, 0);
    root->transform().SetLocalScale({-1, 1, 1});
    GameObject* body = MakeObject("Body");
    // With false the child keeps its local position of zero and so lands on the root at x = 10.
    // The expected centre of 8 is counted from there.
    body->transform().SetParent(&root->transform(), false);
    auto* box = body->AddComponent<BoxCollider2D>();
    box->offset = {2, 0.5f};
    // Offset (2, 0.5) under the mirror: centre at x 10 - 2 = 8.
    EXPECT_NEAR(box->bounds().center.x, 8.0f, kTol);
    EXPECT_NEAR(box->bounds().center.y, 0.5f, kTol);
    EXPECT_EQ(Physics2D::OverlapPoint({8, 0.5f}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({12, 0.5f}), nullptr);

    // A right triangle pointing right becomes one pointing left.
    auto* tri = At("Tri", 0, 0)->AddComponent<PolygonCollider2D>();
    // Mirrored, the corners are (-1, 0), (-2, 0) and (-1, 1), and the slanted side is where |x| +
    // y = 2. The point (-1.2, 0.2) gives 1.4 and is inside; (-1.8, 0.7) gives 2.5 and is outside,
    // though still within the bounds.
    tri->points = {{1, 0}, {2, 0}, {1, 1}};
    tri->transform().SetLocalScale({-1, 1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({-1.2f, 0.2f}), tri);
    EXPECT_EQ(Physics2D::OverlapPoint({1.2f, 0.2f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({-1.8f, 0.7f}), nullptr);  // outside the slanted side

    // Half a turn about the vertical axis mirrors as well.
    auto* turned = At("Turned", 0, 5)->AddComponent<BoxCollider2D>();
    turned->offset = {2, 0};
    // Seen in the plane, this turn changes x to -x, so the offset of 2 ends up at -2.
    turned->transform().SetRotation(Quaternion::Euler(0, 180, 0));
    EXPECT_NEAR(turned->bounds().center.x, -2.0f, kTol);
}

TEST_F(Queries, ScaledAndRotatedParents) {
    GameObject* root = At("Root", 0, 0);
    root->transform().SetRotation(Quaternion::Euler(0, 0, 90));
    root->transform().SetLocalScale({2, 2, 1});
    GameObject* child = MakeObject("Child");
    child->transform().SetParent(&root->transform(), false);
    auto* circle = child->AddComponent<CircleCollider2D>();
    circle->offset = {1, 0};
    circle->radius = 0.5f;
    // Offset (1, 0) scaled by 2 and turned 90 degrees: centre (0, 2); radius 0.5 * 2.
    const Bounds b = circle->bounds();
    EXPECT_NEAR(b.center.x, 0.0f, kTol);
    EXPECT_NEAR(b.center.y, 2.0f, kTol);
    EXPECT_NEAR(b.size().x, 2.0f, kTol);
    // The larger scale sets the radius.
    child->transform().SetLocalScale({1, 1.5f, 1});
    // The child's scale multiplies the root's: 2 in x and 2 * 1.5 = 3 in y. The circle stays a
    // circle with the larger factor, radius 0.5 * 3 = 1.5, so its height is 3.
    EXPECT_NEAR(circle->bounds().size().y, 3.0f, kTol);
}

TEST_F(Queries, CircleQueryAgainstABoxCorner) {
    BoxCollider2D* b = Box("B", 0, 0, {2, 2});
    // The corner (1, 1) is 0.8485 from (1.6, 1.6).
    EXPECT_EQ(Physics2D::OverlapCircleAll({1.6f, 1.6f}, 0.8f).size(), 0u);
    EXPECT_EQ(Physics2D::OverlapCircleAll({1.6f, 1.6f}, 0.9f).size(), 1u);
    // Beside a face the distance is along the face normal.
    Ref<Collider2D> slot[1];
    // The face is at x = 1, which is 0.5 from the centre; the two radii lie just above and just
    // below that.
    EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 0.51f, slot), 1);
    EXPECT_EQ(slot[0], b);
    EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 0.49f, slot), 0);
}

TEST_F(Queries, RaycastDistanceNormalAndFraction) {
    BoxCollider2D* box = Box("Box", 5, 0, {2, 2});
    auto* circle = At("Circle", 0, 5)->AddComponent<CircleCollider2D>();
    circle->radius = 1;

    // The box's near face is at x = 4. The fraction is the distance over the length of the ray, 4
    // / 10 = 0.4.
    RaycastHit2D h = Physics2D::Raycast({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(h);
    EXPECT_EQ(h.collider, box);
    EXPECT_NEAR(h.distance, 4.0f, kTol);
    EXPECT_NEAR(h.point.x, 4.0f, kTol);
    EXPECT_NEAR(h.normal.x, -1.0f, kTol);
    EXPECT_NEAR(h.fraction, 0.4f, kTol);

    // Direction need not be a unit vector; the circle is met at y = 4.
    h = Physics2D::Raycast({0, 0}, {0, 3});
    ASSERT_TRUE(h);
    EXPECT_EQ(h.collider, circle);
    // The distance is in world units and not in multiples of the direction, which would give 4 / 3
    // here.
    EXPECT_NEAR(h.distance, 4.0f, kTol);
    EXPECT_NEAR(h.normal.y, -1.0f, kTol);
    EXPECT_EQ(h.fraction, 0.0f);  // unbounded ray

    // Off-centre on the circle: the normal points from its centre to the hit point.
    h = Physics2D::Raycast({0.6f, 0}, {0, 1});
    ASSERT_TRUE(h);
    // At x = 0.6 the unit circle around (0, 5) is met 0.8 below its centre, since 0.6² + 0.8² = 1.
    // That gives y = 5 - 0.8 = 4.2 and the normal (0.6, -0.8).
    EXPECT_NEAR(h.distance, 4.2f, kTol);
    EXPECT_NEAR(h.normal.x, 0.6f, kTol);
    EXPECT_NEAR(h.normal.y, -0.8f, kTol);

    // Three ways to miss: a ray that ends 0.1 before the face, one that points away, and one whose
    // direction is zero, which is an ordinary miss and not an error.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 3.9f));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));

    // Starting inside: distance 0, normal against the ray.
    h = Physics2D::Raycast({5, 0}, {1, 0}, 10);
    ASSERT_TRUE(h);
    EXPECT_EQ(h.distance, 0.0f);
    EXPECT_NEAR(h.normal.x, -1.0f, kTol);
}

// The boxes are made far, near, mid, so creation order cannot pass for distance order.
TEST_F(Queries, RaycastAllIsNearestFirstAndHonoursTheMask) {
    BoxCollider2D* far = Box("Far", 9, 0);
    BoxCollider2D* near = Box("Near", 3, 0);
    BoxCollider2D* mid = Box("Mid", 6, 0);
    mid->gameObject().layer = 4;
    std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 20);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_EQ(hits[1].collider, mid);
    EXPECT_EQ(hits[2].collider, far);
    // Bit n of the mask stands for layer n. Leaving out bit 4 drops Mid; with only bit 4 set, the
    // ray passes through Near and returns Mid.
    hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 20, ~(1 << 4));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].collider, far);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 20, 1 << 4).collider, mid);
}

// Four boxes share one place, so what differs between results comes from their state and not from
// position. Disabled colliders and those on inactive objects are not seen; triggers are, unless
// that is switched off.
TEST_F(Queries, WhatQueriesSee) {
    BoxCollider2D* trigger = Box("Trigger", 0, 0);
    trigger->isTrigger = true;
    BoxCollider2D* off = Box("Off", 0, 0);
    off->SetEnabled(false);
    BoxCollider2D* inactive = Box("Inactive", 0, 0);
    inactive->gameObject().SetActive(false);
    BoxCollider2D* layered = Box("Layered", 0, 0);
    layered->gameObject().layer = 31;

    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<Collider2D*>{trigger, layered}));
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, 1 << 31), (std::vector<Collider2D*>{layered}));
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, 1 << 0), (std::vector<Collider2D*>{trigger}));
    // This switch is not tied to one query. It is set back below because later checks expect the
    // trigger to be found again.
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), layered);
    Physics2D::SetQueriesHitTriggers(true);

    // Current transforms, not those of the last step.
    layered->transform().SetPosition({30, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({30, 0}), layered);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), trigger);
    // Re-enabled colliders are seen again, still in creation order.
    off->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<Collider2D*>{trigger, off}));
}

// The radius is half the width, 0.5, and the straight part is 3 - 1 = 2 long. The point (0.45,
// 1.45) is about 0.64 from the end centre (0, 1) and so outside, while (0.45, 0.9) lies beside the
// straight part.
TEST_F(Queries, CapsuleIsTwoCirclesAndABox) {
    auto* cap = At("Cap", 0, 0)->AddComponent<CapsuleCollider2D>();
    cap->size = {1, 3};
    // Ends are circles of radius 0.5 centred at y = +-1.
    EXPECT_TRUE(cap->OverlapPoint({0, 1.45f}));
    EXPECT_TRUE(cap->OverlapPoint({0.45f, 0.9f}));
    EXPECT_FALSE(cap->OverlapPoint({0.45f, 1.45f}));  // inside the bounds, outside the round end
    EXPECT_FALSE(cap->OverlapPoint({0, 1.55f}));
    EXPECT_NEAR(cap->bounds().size().y, 3.0f, kTol);
    // The direction decides which part of size is the length, so size is swapped with it to lay
    // the same capsule on its side.
    cap->direction = CapsuleDirection2D::Horizontal;
    cap->size = {3, 1};
    EXPECT_TRUE(cap->OverlapPoint({1.45f, 0}));
    EXPECT_FALSE(cap->OverlapPoint({1.45f, 0.45f}));
    // Shorter than wide: a circle of the width.
    cap->size = {0.5f, 2};
    // Lying down, the length of 0.5 is less than the height of 2. The shape becomes a circle of
    // radius 1, and its bounds are 2 wide, more than the size asked for.
    EXPECT_TRUE(cap->OverlapPoint({0, 0.95f}));
    EXPECT_NEAR(cap->bounds().size().x, 2.0f, kTol);
}

TEST_F(Queries, ConcavePolygonKeepsItsNotch) {
    auto* poly = At("L", 0, 0)->AddComponent<PolygonCollider2D>();
    // An L: the square (0..2, 0..2) without its upper right quarter.
    poly->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    EXPECT_TRUE(poly->OverlapPoint({0.5f, 1.5f}));
    EXPECT_TRUE(poly->OverlapPoint({1.5f, 0.5f}));
    EXPECT_FALSE(poly->OverlapPoint({1.5f, 1.5f}));
    // This query covers 1.35 to 1.85 on both axes and lies wholly in the notch. The wider one
    // below starts at x = 0.85 and reaches the left arm, which ends at x = 1. A convex hull would
    // be hit by both.
    EXPECT_EQ(Physics2D::OverlapBoxAll({1.6f, 1.6f}, {0.5f, 0.5f}, 0).size(), 0u);
    EXPECT_EQ(Physics2D::OverlapBoxAll({1.6f, 1.6f}, {1.5f, 0.5f}, 0).size(), 1u);
    // Clockwise points give the same shape.
    poly->points = {{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}};
    EXPECT_FALSE(poly->OverlapPoint({1.5f, 1.5f}));
    EXPECT_TRUE(poly->OverlapPoint({1.5f, 0.5f}));
}

// A new polygon already has one path, a default square of four points, so the total after adding a
// triangle is 4 + 3 = 7.
TEST_F(Queries, PolygonPaths) {
    auto* poly = At("P", 0, 0)->AddComponent<PolygonCollider2D>();
    EXPECT_EQ(poly->pathCount(), 1);
    poly->SetPath(1, {{5, 0}, {6, 0}, {6, 1}});
    EXPECT_EQ(poly->pathCount(), 2);
    EXPECT_EQ(poly->GetPath(1).size(), 3u);
    // An index past the last path gives an empty path.
    EXPECT_EQ(poly->GetPath(7).size(), 0u);
    EXPECT_EQ(poly->GetTotalPointCount(), 7);
    EXPECT_TRUE(poly->OverlapPoint({5.9f, 0.1f}));
    EXPECT_TRUE(poly->OverlapPoint({0, 0}));  // the default square
    poly->SetPathCount(1);
    EXPECT_FALSE(poly->OverlapPoint({5.9f, 0.1f}));
    // With no paths left even the default square is gone, and the collider is not found by world
    // queries either.
    poly->SetPathCount(0);
    EXPECT_FALSE(poly->OverlapPoint({0, 0}));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

// The centre is position plus offset, 1 + 0.5 = 1.5, and its z comes from the transform although
// the shape is flat. The bounds are worked out from current values, so no step is needed after a
// change.
TEST_F(Queries, BoundsFollowTheTransform) {
    BoxCollider2D* b = Box("B", 1, 2, {2, 1});
    b->offset = {0.5f, 0};
    b->transform().SetPosition({1, 2, 3});
    Bounds bb = b->bounds();
    EXPECT_NEAR(bb.center.x, 1.5f, kTol);
    EXPECT_NEAR(bb.center.y, 2.0f, kTol);
    EXPECT_NEAR(bb.center.z, 3.0f, kTol);
    EXPECT_NEAR(bb.size().x, 2.0f, kTol);
    EXPECT_NEAR(bb.size().y, 1.0f, kTol);
    // The box spans x 0.5 to 2.5 and y 1.5 to 2.5. The point's z is that of the bounds' centre.
    EXPECT_TRUE(bb.Contains(Vector3(2.4f, 2.4f, 3)));
    b->size = {4, 4};  // a plain field: the next read sees it
    EXPECT_NEAR(b->bounds().size().x, 4.0f, kTol);
}

}  // namespace
