/*
 * Runs the physics world for a step or two and compares bodies with numbers worked out by hand:
 * the push out of an overlap, forces, drag, constraints, requested moves and the body a collider
 * belongs to. Objects are set up through small helpers that switch gravity off, so that motion
 * comes only from what a test sets. Contact logs on the objects supply both the callback order,
 * read through StepLog, and the collision details, read from each log's own list. Velocities and
 * forces must be set before the step that is meant to use them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/ContactJournal.h"

using namespace eng;
using physicstest::ContactLog;
using physicstest::Journal;
using V = std::vector<std::string>;

namespace {

class Bodies : public physicstest::PhysicsFixture {
protected:
    // Gravity is off by default here; a test that wants it sets gravityScale again afterwards, as
    // the gravity cases do.
    Rigidbody2D* Body(GameObject* g, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        auto* rb = g->AddComponent<Rigidbody2D>();
        rb->bodyType = type;
        rb->gravityScale = 0;
        return rb;
    }
    BoxCollider2D* Box(GameObject* g, Vector2 size) {
        auto* b = g->AddComponent<BoxCollider2D>();
        b->size = size;
        return b;
    }
    // World position without z, so for a child object it includes the parent's motion.
    static Vector2 Pos(const GameObject* g) {
        const Vector3 p = g->transform().position();
        return {p.x, p.y};
    }
};

// An absolute bound. Tests whose whole displacement is a few thousandths of a unit use tighter
// ones, since this would hide a relative error there.
constexpr float kTol = 1e-5f;

// The half sizes add up to 0.5 + 0.25 = 0.75, so each foot must end with its centre 0.75 from the
// origin along the push axis. From the right: 0.6 - 0.04 = 0.56, an overlap of 0.19 along x
// against 0.75 along y, so x is the shorter way out.
TEST_F(Bodies, DynamicFootIsPushedOutOfAStaticObstacleAlongTheShortestWay) {
    struct Case {
        const char* name;
        Vector2 start;      // foot 0.5 x 0.5, obstacle 1 x 1 at the origin
        Vector2 velocity;
        Vector2 expected;   // after one step
        Vector2 normal;     // seen by the foot: from the obstacle toward the foot
    };
    // Velocity 2 moves the foot 0.04 in the step before the push.
    const Case cases[] = {
        {"from the right", {0.6f, 0}, {-2, 0}, {0.75f, 0}, {1, 0}},
        {"from the left", {-0.6f, 0.1f}, {2, 0}, {-0.75f, 0.1f}, {-1, 0}},
        {"from above", {0.1f, 0.7f}, {0, -2}, {0.1f, 0.75f}, {0, 1}},
        {"from below", {0, -0.6f}, {0, 0}, {0, -0.75f}, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run in one fixture, so entries from the case before must go first.
        Journal().clear();
        GameObject* obstacle = At("Obstacle", 0, 0);
        Box(obstacle, {1, 1});
        auto* obstacleLog = obstacle->AddComponent<ContactLog>();
        GameObject* foot = At("Foot", c.start.x, c.start.y);
        Rigidbody2D* rb = Body(foot);
        rb->velocity = c.velocity;
        BoxCollider2D* footBox = Box(foot, {0.5f, 0.5f});
        auto* footLog = foot->AddComponent<ContactLog>();

        EXPECT_EQ(StepLog(), (V{"Obstacle.CollisionEnter(Foot)", "Foot.CollisionEnter(Obstacle)"}));
        EXPECT_NEAR(Pos(foot).x, c.expected.x, kTol);
        EXPECT_NEAR(Pos(foot).y, c.expected.y, kTol);
        // The part of the velocity that drove it in is gone.
        EXPECT_NEAR(Vector2::Dot(rb->velocity, c.normal), 0.0f, kTol);

        ASSERT_EQ(footLog->collisions.size(), 1u);
        const Collision2D& seen = footLog->collisions[0];
        // Seen from the receiver, collider() is the other party and otherCollider() the receiver's
        // own box; the two rigidbody getters follow the same pattern. The obstacle has no body,
        // hence the null below.
        EXPECT_EQ(seen.collider(), obstacle->GetComponent<BoxCollider2D>());
        EXPECT_EQ(seen.otherCollider(), footBox);
        EXPECT_EQ(seen.gameObject(), obstacle);
        EXPECT_EQ(seen.transform(), &obstacle->transform());
        EXPECT_EQ(seen.rigidbody(), nullptr);
        EXPECT_EQ(seen.otherRigidbody(), rb);
        ASSERT_GE(seen.contactCount(), 1);
        // The number of points is left open here; whatever it is, they must all carry the same
        // normal.
        for (int i = 0; i < seen.contactCount(); ++i) {
            EXPECT_NEAR(seen.GetContact(i).normal.x, c.normal.x, kTol);
            EXPECT_NEAR(seen.GetContact(i).normal.y, c.normal.y, kTol);
        }
        // The obstacle sees the opposite normal.
        ASSERT_EQ(obstacleLog->collisions.size(), 1u);
        EXPECT_NEAR(obstacleLog->collisions[0].GetContact(0).normal.x, -c.normal.x, kTol);
        EXPECT_NEAR(obstacleLog->collisions[0].GetContact(0).normal.y, -c.normal.y, kTol);
        // The next case puts its boxes in the same places of the same world, so both objects must
        // be gone by then.
        DestroyImmediate(obstacle);
        DestroyImmediate(foot);
    }
}

// The foot's left face is at 0.755 - 0.25 = 0.505 and the obstacle's at 0.5, so the middle of the
// gap is 0.5025.
TEST_F(Bodies, ContactPointsOfAFaceContactLieOnTheSharedFace) {
    GameObject* obstacle = At("Obstacle", 0, 0);
    Box(obstacle, {1, 1});
    // 0.005 away from the face x = 0.5: inside the contact offset, so touching but not pushed.
    GameObject* foot = At("Foot", 0.755f, 0);
    Body(foot);
    Box(foot, {0.5f, 0.5f});
    auto* log = foot->AddComponent<ContactLog>();
    Step(kStep);
    EXPECT_NEAR(Pos(foot).x, 0.755f, kTol);
    ASSERT_EQ(log->collisions.size(), 1u);
    const Collision2D& c = log->collisions[0];
    // The two corners of the foot's face, halfway across the gap.
    ASSERT_EQ(c.contactCount(), 2);
    EXPECT_NEAR(c.GetContact(0).point.x, 0.5025f, 1e-4f);
    EXPECT_NEAR(c.GetContact(1).point.x, 0.5025f, 1e-4f);
    // The order of the two points is left open: a sum of zero and a size of 0.25 together mean one
    // at +0.25 and one at -0.25.
    EXPECT_NEAR(c.GetContact(0).point.y + c.GetContact(1).point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(c.GetContact(0).point.y), 0.25f, 1e-4f);
    // Positive separation is a gap; an overlap would be negative.
    EXPECT_NEAR(c.GetContact(0).separation, 0.005f, 1e-4f);
    EXPECT_EQ(c.GetContact(5).collider, nullptr);  // out of range: an empty point
}

TEST_F(Bodies, KinematicBodyIsNeverPushed) {
    GameObject* wall = At("Wall", 0, 0);
    Box(wall, {1, 1});
    GameObject* kin = At("Kin", 0.6f, 0);
    Body(kin, RigidbodyType2D::Kinematic);
    Box(kin, {0.5f, 0.5f});
    Step(kStep);
    // The boxes overlap by 0.75 - 0.6 = 0.15, yet the kinematic one stays where it was put.
    EXPECT_NEAR(Pos(kin).x, 0.6f, kTol);

    // Against a dynamic body, only the dynamic one moves.
    GameObject* dyn = At("Dyn", 0.6f, 0.3f);
    Body(dyn);
    Box(dyn, {0.5f, 0.5f});
    // Both are moved away from the wall before the next step, so only their own contact counts.
    // Centres 0.4 apart with half sizes adding up to 0.5 overlap by 0.1, and the dynamic box takes
    // all of it: 3.4 to 3.5.
    kin->transform().SetPosition({3, 0, 0});
    dyn->transform().SetPosition({3.4f, 0, 0});
    Step(kStep);
    EXPECT_NEAR(Pos(kin).x, 3.0f, kTol);
    EXPECT_NEAR(Pos(dyn).x, 3.5f, kTol);
}

TEST_F(Bodies, KinematicBodyMovesByItsVelocityAndPushesDynamicOnes) {
    GameObject* kin = At("Kin", 0, 0);
    Rigidbody2D* rb = Body(kin, RigidbodyType2D::Kinematic);
    rb->velocity = {5, 0};
    rb->AddForce({100, 0}, ForceMode2D::Impulse);  // ignored by kinematic bodies
    Box(kin, {1, 1});
    GameObject* dyn = At("Dyn", 1.05f, 0);
    Body(dyn);
    Box(dyn, {1, 1});
    Step(kStep);
    EXPECT_NEAR(Pos(kin).x, 0.1f, kTol);
    // Neither the impulse nor the contact with the dynamic box has changed the velocity.
    EXPECT_NEAR(rb->velocity.x, 5.0f, kTol);
    // 0.05 of overlap after the kinematic move: the dynamic box goes to 1.1.
    EXPECT_NEAR(Pos(dyn).x, 1.1f, kTol);
}

TEST_F(Bodies, TwoDynamicBodiesShareThePushByMass) {
    GameObject* light = At("Light", -0.4f, 0);
    Body(light)->mass = 1;
    Box(light, {1, 1});
    GameObject* heavy = At("Heavy", 0.4f, 0);
    Body(heavy)->mass = 3;
    Box(heavy, {1, 1});
    Step(kStep);
    // 0.2 of overlap: the light one takes 3/4 of it, the heavy one 1/4.
    EXPECT_NEAR(Pos(light).x, -0.55f, kTol);
    // The centres end exactly 1 apart, and the common centre of mass stays put: 1 * -0.4 + 3 * 0.4
    // = 0.8 before, 1 * -0.55 + 3 * 0.45 = 0.8 after.
    EXPECT_NEAR(Pos(heavy).x, 0.45f, kTol);
}

// The order inside a step matters to these numbers: forces and gravity change the velocity, drag
// damps it, and the position then moves by the new velocity. Moving first would give x = 0.04 in
// the drag case instead of 0.03636.
TEST_F(Bodies, ImpulseForceDragAndGravityAfterOneStep) {
    struct Case {
        const char* name;
        float mass, drag, gravityScale;
        Vector2 impulse, force;
        Vector2 velocityAtOnce;  // right after AddForce
        Vector2 velocity;        // after one 0.02 s step
        Vector2 position;
    };
    const Case cases[] = {
        // v = 4 / 2 = 2 at once; the step damps it to 2 / (1 + 0.02 * 5) = 1.8181818; x = v * 0.02.
        {"impulse with drag", 2, 5, 0, {4, 0}, {0, 0}, {2, 0}, {1.8181818f, 0}, {0.036363636f, 0}},
        // v = 0.02 * 10 / 2 = 0.1 after the step; x = 0.002.
        {"force", 2, 0, 0, {0, 0}, {10, 0}, {0, 0}, {0.1f, 0}, {0.002f, 0}},
        // v.y = -9.81 * 0.02 = -0.1962; y = -0.003924.
        {"gravity", 1, 0, 1, {0, 0}, {0, 0}, {0, 0}, {0, -0.1962f}, {0, -0.003924f}},
        // Half gravity, with drag 1: -0.0981 / 1.02 = -0.096176; y = -0.00192353.
        {"scaled gravity with drag", 1, 1, 0.5f, {0, 0}, {0, 0}, {0, 0}, {0, -0.0961765f}, {0, -0.00192353f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* g = At("B", 0, 0);
        Rigidbody2D* rb = Body(g);
        // Mass has to be set before the impulse, which is divided by it at once, while the force
        // waits for the step.
        rb->mass = c.mass;
        rb->drag = c.drag;
        rb->gravityScale = c.gravityScale;
        rb->AddForce(c.impulse, ForceMode2D::Impulse);
        rb->AddForce(c.force, ForceMode2D::Force);
        EXPECT_NEAR(rb->velocity.x, c.velocityAtOnce.x, kTol);
        EXPECT_NEAR(rb->velocity.y, c.velocityAtOnce.y, kTol);
        Step(kStep);
        EXPECT_NEAR(rb->velocity.x, c.velocity.x, 1e-6f);
        EXPECT_NEAR(rb->velocity.y, c.velocity.y, 1e-6f);
        EXPECT_NEAR(Pos(g).x, c.position.x, 1e-7f);
        EXPECT_NEAR(Pos(g).y, c.position.y, 1e-7f);
        DestroyImmediate(g);
    }
}

TEST_F(Bodies, ForceLastsOneStep) {
    GameObject* g = At("B", 0, 0);
    Rigidbody2D* rb = Body(g);
    rb->mass = 2;
    // Without a mode the push counts as a force, not an impulse: 10 / 2 * 0.02 = 0.1 of velocity.
    // Were it kept for the second step, the velocity would reach 0.2 and x 0.006.
    rb->AddForce({10, 0});
    Step(kStep);
    Step(kStep);
    // 0.1 after the first step, unchanged by the second: x = 0.002 + 0.002.
    EXPECT_NEAR(rb->velocity.x, 0.1f, 1e-6f);
    EXPECT_NEAR(Pos(g).x, 0.004f, 1e-7f);
}

TEST_F(Bodies, ConstraintsFreezeAxes) {
    GameObject* g = At("B", 0, 0);
    Rigidbody2D* rb = Body(g);
    rb->constraints = RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation;
    rb->velocity = {3, 4};
    rb->angularVelocity = 90;
    Step(kStep);
    EXPECT_NEAR(Pos(g).x, 0.0f, kTol);
    EXPECT_NEAR(Pos(g).y, 0.08f, kTol);
    // The frozen parts of the velocity are themselves set to zero, not just left unused, so the
    // comparison is exact. The free axis still moves 4 * 0.02 = 0.08.
    EXPECT_EQ(rb->velocity.x, 0.0f);
    EXPECT_EQ(rb->angularVelocity, 0.0f);
    EXPECT_NEAR(g->transform().eulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(Bodies, AngularVelocityTurnsTheBody) {
    GameObject* g = At("B", 0, 0);
    Rigidbody2D* rb = Body(g, RigidbodyType2D::Kinematic);
    rb->angularVelocity = 450;  // 9 degrees per 0.02 s step
    Step(kStep);
    EXPECT_NEAR(rb->rotation(), 9.0f, 1e-3f);
}

TEST_F(Bodies, MovePositionTakesEffectAtTheNextStep) {
    GameObject* g = At("B", 0, 0);
    Rigidbody2D* rb = Body(g, RigidbodyType2D::Kinematic);
    rb->velocity = {1, 0};
    rb->MovePosition({3, 4});
    // The request is only stored; the position reads as before until a step runs.
    EXPECT_NEAR(rb->position().x, 0.0f, kTol);
    Step(kStep);
    // In place of the step's own motion.
    EXPECT_NEAR(rb->position().x, 3.0f, kTol);
    EXPECT_NEAR(rb->position().y, 4.0f, kTol);
    Step(kStep);
    // The request is used up by one step, after which the velocity carries on from the new place:
    // 3 + 1 * 0.02.
    EXPECT_NEAR(rb->position().x, 3.02f, kTol);
}

TEST_F(Bodies, TransformMovedByCodeIsATeleport) {
    GameObject* g = At("B", 0, 0);
    Rigidbody2D* rb = Body(g);
    rb->velocity = {1, 0};
    Step(kStep);
    // Done after a first step, when the body has already moved to 0.02, so the next step must
    // start from the transform's new place rather than the body's old one: 10 + 0.02.
    g->transform().SetPosition({10, 5, 2});
    Step(kStep);
    EXPECT_NEAR(Pos(g).x, 10.02f, kTol);
    EXPECT_NEAR(Pos(g).y, 5.0f, kTol);
    EXPECT_NEAR(g->transform().position().z, 2.0f, kTol);  // z is kept
}

TEST_F(Bodies, StaticAndUnsimulatedBodiesDoNotMove) {
    GameObject* s = At("S", 0, 0);
    Rigidbody2D* rs = Body(s, RigidbodyType2D::Static);
    rs->velocity = {1, 1};
    GameObject* u = At("U", 5, 0);
    Rigidbody2D* ru = Body(u);
    ru->velocity = {1, 1};
    ru->simulated = false;
    Box(u, {1, 1});
    // This trigger spans x 4.7 to 5.7 and U's box 4.5 to 5.5, so an Enter would be logged if U's
    // collider still took part.
    GameObject* other = At("O", 5.2f, 0);
    Box(other, {1, 1})->isTrigger = true;
    other->AddComponent<ContactLog>();
    EXPECT_EQ(StepLog(), V{});  // an unsimulated body's colliders are out of the world
    EXPECT_NEAR(Pos(s).x, 0.0f, kTol);
    EXPECT_NEAR(Pos(u).x, 5.0f, kTol);
    // The point lies inside both boxes, but only O's is found.
    EXPECT_EQ(Physics2D::OverlapPointAll({5.0f, 0}).size(), 1u);
}

TEST_F(Bodies, BodyOnAParentCarriesChildColliders) {
    GameObject* wall = At("Wall", 0, 0);
    Box(wall, {1, 1});
    GameObject* root = At("Root", 2, 0);
    Rigidbody2D* rb = Body(root);
    GameObject* child = MakeObject("Child");
    child->transform().SetParent(&root->transform(), false);
    child->transform().SetLocalPosition({-1.3f, 0, 0});  // world x 0.7, 0.05 into the wall
    BoxCollider2D* box = Box(child, {0.5f, 0.5f});
    auto* log = child->AddComponent<ContactLog>();
    // A second collider on the same body never touches the first.
    GameObject* child2 = MakeObject("Child2");
    child2->transform().SetParent(&root->transform(), false);
    // World x 0.9: the left edge at 0.65 is clear of the wall, while the box overlaps Child's,
    // which reaches 0.95. Only the shared body keeps that pair out of the log.
    child2->transform().SetLocalPosition({-1.1f, 0, 0});
    Box(child2, {0.5f, 0.5f});

    EXPECT_EQ(box->attachedRigidbody(), rb);
    EXPECT_EQ(wall->GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
    // Callbacks go to the collider's object; the body's object has no log here.
    EXPECT_EQ(StepLog(), (V{"Child.CollisionEnter(Wall)"}));
    // The parent moved, carrying the child to x = 0.75.
    EXPECT_NEAR(Pos(root).x, 2.05f, kTol);
    EXPECT_NEAR(Pos(child).x, 0.75f, kTol);
    ASSERT_EQ(log->collisions.size(), 1u);
    EXPECT_EQ(log->collisions[0].otherRigidbody(), rb);
}

// A collider belongs to the nearest body, on its own object first and then up the parents. The
// link is expected to follow at once, with no step in between, both when a body is added and when
// it is destroyed.
TEST_F(Bodies, AddingABodyLaterAttachesExistingColliders) {
    GameObject* root = At("Root", 0, 0);
    GameObject* child = MakeObject("Child");
    child->transform().SetParent(&root->transform(), false);
    auto* circle = child->AddComponent<CircleCollider2D>();
    EXPECT_EQ(circle->attachedRigidbody(), nullptr);
    Rigidbody2D* rb = Body(root);
    EXPECT_EQ(circle->attachedRigidbody(), rb);
    Rigidbody2D* own = Body(child);
    EXPECT_EQ(circle->attachedRigidbody(), own);
    DestroyImmediate(own);
    EXPECT_EQ(circle->attachedRigidbody(), rb);
}

}  // namespace
