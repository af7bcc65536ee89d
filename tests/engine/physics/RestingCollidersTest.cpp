// A collider without a body that nothing changed is passed by at each step until its
// transform wakes it or something it depends on is written. Each case lets a zone settle
// (a few steps with nothing happening), changes one thing about it, and expects the probe
// beside it to hear the contact at the very next step, as it would if the zone were
// looked at every step.
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Serialize.h"
#include "tests/engine/physics/ContactJournal.h"

using namespace eng;
using physicstest::ContactLog;
using physicstest::EnterExitCount;
using V = std::vector<std::string>;

namespace {

class RestingColliders : public physicstest::PhysicsFixture {
protected:
    // The probe: a 1 x 1 trigger at x = 3, no body, counting enters and exits (it hears no
    // stays, so it may rest too).
    EnterExitCount* Probe() {
        GameObject* g = At("Probe", 3);
        auto* box = g->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        return g->AddComponent<EnterExitCount>();
    }
    void Settle() {
        for (int i = 0; i < 4; ++i) Step(kStep);
    }
};

struct Case {
    const char* what;
    // Makes the zone (at x = 0, clear of the probe unless said) and returns the change.
    std::function<std::function<void()>(GameObject& zone)> make;
};

BoxCollider2D* TriggerBox(GameObject& g, Vector2 size = {1, 1}) {
    auto* b = g.AddComponent<BoxCollider2D>();
    b->isTrigger = true;
    b->size = size;
    return b;
}

TEST_F(RestingColliders, AZoneChangedAfterSettlingIsMetAtTheNextStep) {
    const std::vector<Case> cases = {
        {"moved by its transform",
         [](GameObject& z) {
             TriggerBox(z);
             return [&z] { z.transform().SetPosition({2.5f, 0, 0}); };
         }},
        {"moved by its parent's transform",
         [](GameObject& z) {
             TriggerBox(z);
             GameObject* holder = GameObject::Create("Holder");
             z.transform().SetParent(&holder->transform(), true);
             return [holder] { holder->transform().SetPosition({2.5f, 0, 0}); };
         }},
        {"taken under a parent placed elsewhere",
         [](GameObject& z) {
             TriggerBox(z);
             GameObject* holder = GameObject::Create("Holder");
             holder->transform().SetPosition({2.5f, 0, 0});
             return [&z, holder] { z.transform().SetParent(&holder->transform(), false); };
         }},
        {"box grown",
         [](GameObject& z) {
             BoxCollider2D* b = TriggerBox(z);
             return [b] { b->size = {5.5f, 1}; };
         }},
        {"offset moved",
         [](GameObject& z) {
             BoxCollider2D* b = TriggerBox(z);
             return [b] { b->offset = {2.5f, 0}; };
         }},
        {"circle grown",
         [](GameObject& z) {
             auto* c = z.AddComponent<CircleCollider2D>();
             c->isTrigger = true;
             return [c] { c->radius = 2.75f; };
         }},
        {"capsule widened",
         [](GameObject& z) {
             auto* c = z.AddComponent<CapsuleCollider2D>();
             c->isTrigger = true;
             return [c] { c->size = {5.5f, 6}; };
         }},
        {"polygon points rewritten",
         [](GameObject& z) {
             auto* p = z.AddComponent<PolygonCollider2D>();
             p->isTrigger = true;
             p->points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
             return [p] {
                 p->points[1].x = 2.75f;
                 p->points[2].x = 2.75f;
             };
         }},
        {"layer changed into the matrix",
         [](GameObject& z) {
             TriggerBox(z, {5.5f, 1});  // overlaps the probe, but on a layer that meets nothing
             Settings::SetLayersCollide(12, 0, false);
             z.layer = 12;
             return [&z] { z.layer = 0; };
         }},
        {"trigger read from a scene file",
         [](GameObject& z) {
             BoxCollider2D* b = TriggerBox(z);
             return [b] {
                 ReadContext ctx;
                 ReadObjectFields(*b, nlohmann::json{{"size", {5.5, 1}}}, ctx);
             };
         }},
        {"a body added and moving",
         [](GameObject& z) {
             TriggerBox(z);
             return [&z] {
                 auto* rb = z.AddComponent<Rigidbody2D>();
                 rb->bodyType = RigidbodyType2D::Kinematic;
                 rb->velocity = {125, 0};  // 2.5 in the one step
             };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings::Reset();
        EnterExitCount* probe = Probe();
        GameObject* zone = MakeObject("Zone");
        const std::function<void()> change = c.make(*zone);
        Settle();
        ASSERT_EQ(probe->enters, 0);
        change();
        Step(kStep);
        EXPECT_EQ(probe->enters, 1);
        DestroyImmediate(&probe->gameObject());
        DestroyImmediate(zone);
    }
}

// A zone whose object gains a behaviour hearing stays gets them from the next step.
TEST_F(RestingColliders, AListenerAddedToARestingZoneHearsItsStays) {
    EnterExitCount* probe = Probe();
    GameObject* zone = At("Zone", 2.5f);
    TriggerBox(*zone);
    Settle();
    ASSERT_EQ(probe->enters, 1);
    zone->AddComponent<ContactLog>();
    EXPECT_EQ(StepLog(), (V{"Zone.TriggerStay(Probe)"}));
    EXPECT_EQ(StepLog(), (V{"Zone.TriggerStay(Probe)"}));
}

// Two zones resting on one object: one transform change wakes both.
TEST_F(RestingColliders, EveryColliderOfAMovedObjectWakes) {
    EnterExitCount* probe = Probe();
    GameObject* zone = At("Zone", -10);
    TriggerBox(*zone);
    BoxCollider2D* far = TriggerBox(*zone);
    far->offset = {20, 0};
    Settle();
    zone->transform().SetPosition({2.5f, 0, 0});
    Step(kStep);
    EXPECT_EQ(probe->enters, 1);
    zone->transform().SetPosition({-17.5f, 0, 0});  // now the far one sits on the probe
    Step(kStep);
    EXPECT_EQ(probe->exits, 1);
    EXPECT_EQ(probe->enters, 2);
}

}  // namespace

namespace {

// A body given to a resting solid makes it a mover at once: the solver pushes it out of the
// wall it was placed in, and the wall hears the collision.
TEST_F(RestingColliders, ABodyAddedToARestingSolidIsPushedAndCollides) {
    GameObject* wall = At("Wall", 0.5f);
    wall->AddComponent<BoxCollider2D>();
    wall->AddComponent<ContactLog>();
    GameObject* zone = At("Zone", 0);
    zone->AddComponent<BoxCollider2D>();
    Settle();
    EXPECT_EQ(physicstest::Journal(), V{});  // two shapes without bodies never collide
    auto* rb = zone->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    EXPECT_EQ(StepLog(), (V{"Wall.CollisionEnter(Zone)"}));
    EXPECT_LT(zone->transform().position().x, 0.0f);
}

}  // namespace
