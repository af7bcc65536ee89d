// The world keeps its grid and pairs between steps; these cases change them in the ways
// that could leave a pair stale: slots reused, layers and the matrix changed, static shapes
// moved, many removals at once, exits still owed when a collider goes.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/ContactJournal.h"

using namespace eng;
using physicstest::ContactLog;
using physicstest::EnterExitCount;
using physicstest::Journal;
using V = std::vector<std::string>;

namespace {

class ContactBookkeeping : public physicstest::PhysicsFixture {
protected:
    // A box trigger (or solid) without a body, with a contact log unless told otherwise.
    BoxCollider2D* Box(const std::string& name, float x, float y = 0, bool trigger = true, bool log = true,
                       Vector2 size = {1, 1}) {
        GameObject* g = At(name, x, y);
        if (log) g->AddComponent<ContactLog>();
        auto* box = g->AddComponent<BoxCollider2D>();
        box->isTrigger = trigger;
        box->size = size;
        return box;
    }
};

TEST_F(ContactBookkeeping, ColliderDestroyedAndAnotherMadeInTheSameFrame) {
    BoxCollider2D* a = Box("A", 0.5f);
    BoxCollider2D* b = Box("B", 0);
    EXPECT_EQ(StepLog(), (V{"A.TriggerEnter(B)", "B.TriggerEnter(A)"}));

    // At once: B's exit to A now, C takes whatever B left behind.
    DestroyImmediate(&b->gameObject());
    EXPECT_EQ(Journal().back(), "A.TriggerExit(B)");
    BoxCollider2D* c = Box("C", 0);
    EXPECT_EQ(StepLog(), (V{"A.TriggerEnter(C)", "C.TriggerEnter(A)"}));
    EXPECT_TRUE(a->IsTouching(*c));

    // Deferred: the frame's step still sees C beside the new D; C's exit comes at the end.
    Destroy(&c->gameObject());
    BoxCollider2D* d = Box("D", 1.2f);  // meets A, not C
    EXPECT_EQ(StepLog(), (V{"A.TriggerStay(C)", "C.TriggerStay(A)", "A.TriggerEnter(D)", "D.TriggerEnter(A)",
                            "A.TriggerExit(C)"}));
    EXPECT_EQ(StepLog(), (V{"A.TriggerStay(D)", "D.TriggerStay(A)"}));
    EXPECT_TRUE(a->IsTouching(*d));
    EXPECT_EQ(Physics2D::OverlapPointAll({0.8f, 0}).size(), 2u);
}

TEST_F(ContactBookkeeping, LayerAndMatrixChangesEndAndRestoreTheContact) {
    BoxCollider2D* a = Box("A", 0.5f);
    BoxCollider2D* b = Box("B", 0);
    a->gameObject().layer = 8;
    b->gameObject().layer = 9;
    EXPECT_EQ(StepLog(), (V{"A.TriggerEnter(B)", "B.TriggerEnter(A)"}));

    Settings::SetLayersCollide(8, 9, false);
    EXPECT_EQ(StepLog(), (V{"A.TriggerExit(B)", "B.TriggerExit(A)"}));
    EXPECT_EQ(StepLog(), V{});
    b->gameObject().layer = 8;  // 8 still meets 8
    EXPECT_EQ(StepLog(), (V{"A.TriggerEnter(B)", "B.TriggerEnter(A)"}));
    b->gameObject().layer = 9;
    EXPECT_EQ(StepLog(), (V{"A.TriggerExit(B)", "B.TriggerExit(A)"}));
    Settings::SetLayersCollide(8, 9, true);
    EXPECT_EQ(StepLog(), (V{"A.TriggerEnter(B)", "B.TriggerEnter(A)"}));
}

TEST_F(ContactBookkeeping, StaticCollidersMovedByTheirTransforms) {
    BoxCollider2D* a = Box("A", 5);
    Box("B", 0);
    EXPECT_EQ(StepLog(), V{});
    a->transform().SetPosition({0.5f, 0, 0});
    EXPECT_EQ(StepLog(), (V{"A.TriggerEnter(B)", "B.TriggerEnter(A)"}));
    a->transform().SetPosition({40, 0, 0});  // far, into other cells
    EXPECT_EQ(StepLog(), (V{"A.TriggerExit(B)", "B.TriggerExit(A)"}));

    // A child collider goes along with its parent's transform.
    GameObject* holder = At("Holder", -30);
    BoxCollider2D* child = Box("Child", 0);
    child->transform().SetParent(&holder->transform(), false);
    EXPECT_EQ(StepLog(), V{});
    holder->transform().SetPosition({0.75f, 0, 0});
    EXPECT_EQ(StepLog(), (V{"B.TriggerEnter(Child)", "Child.TriggerEnter(B)"}));
    // And a shape grown by its fields is seen at the next step.
    child->size = {0.1f, 0.1f};
    EXPECT_EQ(StepLog(), (V{"B.TriggerExit(Child)", "Child.TriggerExit(B)"}));
}

// Both move a little each step without leaving their grid cell (cells are 2 units wide):
// each must be met where it is now, not where it was filed.
TEST_F(ContactBookkeeping, CollidersMovingInsideTheirCellsMeetAndPartOnTime) {
    // A: 0.125..0.375, B: 1.6875..1.9375; the gap closes by 0.25 a step.
    BoxCollider2D* a = Box("A", 0.25f, 0, true, true, {0.25f, 0.25f});
    BoxCollider2D* b = Box("B", 1.8125f, 0, true, true, {0.25f, 0.25f});
    std::vector<V> logs;
    for (int k = 1; k <= 8; ++k) {
        a->transform().SetPosition({0.25f + 0.125f * k, 0, 0});
        b->transform().SetPosition({1.8125f - 0.125f * k, 0, 0});
        logs.push_back(StepLog());
    }
    // Step 5 leaves a gap of 0.0625, step 6 an overlap of 0.1875; step 8 has them apart
    // again (A's left edge at 1.125, B's right edge at 0.9375).
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(logs[static_cast<size_t>(k - 1)], V{}) << "step " << k;
    EXPECT_EQ(logs[5], (V{"A.TriggerEnter(B)", "B.TriggerEnter(A)"}));
    EXPECT_EQ(logs[6], (V{"A.TriggerStay(B)", "B.TriggerStay(A)"}));
    EXPECT_EQ(logs[7], (V{"A.TriggerExit(B)", "B.TriggerExit(A)"}));
}

TEST_F(ContactBookkeeping, ManyRemovalsInOneFrame) {
    std::vector<BoxCollider2D*> zones;
    for (int i = 0; i < 10; ++i) zones.push_back(Box("Z" + std::to_string(i), -9.0f + 2.0f * static_cast<float>(i)));
    Box("M", 0, 0, true, true, {20, 1});
    V enters;
    for (int i = 0; i < 10; ++i) {
        enters.push_back("Z" + std::to_string(i) + ".TriggerEnter(M)");
        enters.push_back("M.TriggerEnter(Z" + std::to_string(i) + ")");
    }
    EXPECT_EQ(StepLog(), enters);

    // Destroyed: the exits come at once, to M only. Disabled: at the next step, in the order
    // the zones left.
    const size_t before = Journal().size();
    DestroyImmediate(&zones[0]->gameObject());
    DestroyImmediate(&zones[2]->gameObject());
    EXPECT_EQ(V(Journal().begin() + static_cast<long>(before), Journal().end()),
              (V{"M.TriggerExit(Z0)", "M.TriggerExit(Z2)"}));
    for (int i : {9, 7, 5, 3, 1}) zones[static_cast<size_t>(i)]->SetEnabled(false);
    EXPECT_EQ(StepLog(), (V{"Z9.TriggerExit(M)", "M.TriggerExit(Z9)", "Z7.TriggerExit(M)", "M.TriggerExit(Z7)",
                            "Z5.TriggerExit(M)", "M.TriggerExit(Z5)", "Z3.TriggerExit(M)", "M.TriggerExit(Z3)",
                            "Z1.TriggerExit(M)", "M.TriggerExit(Z1)", "Z4.TriggerStay(M)", "M.TriggerStay(Z4)",
                            "Z6.TriggerStay(M)", "M.TriggerStay(Z6)", "Z8.TriggerStay(M)", "M.TriggerStay(Z8)"}));
    EXPECT_EQ(Runtime::Current().System<Physics2D>().contactCount(), 3);
}

TEST_F(ContactBookkeeping, ExitOwedByADisabledColliderGoesOutWhenItsPartnerIsDestroyed) {
    BoxCollider2D* a = Box("A", 0.5f);
    BoxCollider2D* b = Box("B", 0);
    StepLog();
    a->SetEnabled(false);  // owes A and B their exits at the next step
    const size_t before = Journal().size();
    DestroyImmediate(&b->gameObject());
    // B's memory goes now: A hears it at once, B (dying) does not, and nothing is left over.
    EXPECT_EQ(V(Journal().begin() + static_cast<long>(before), Journal().end()), V{"A.TriggerExit(B)"});
    EXPECT_EQ(StepLog(), V{});
    a->SetEnabled(true);
    EXPECT_EQ(StepLog(), V{});
}

TEST_F(ContactBookkeeping, StaysGoOnlyToThoseWhoHearThemAndALaterListenerJoins) {
    GameObject* a = At("A", 0.5f);
    auto* count = a->AddComponent<EnterExitCount>();
    a->AddComponent<BoxCollider2D>()->isTrigger = true;
    BoxCollider2D* b = Box("B", 0, 0, true, false);
    for (int i = 0; i < 3; ++i) StepLog();
    EXPECT_EQ(count->enters, 1);
    EXPECT_TRUE(b->IsTouching(*a->GetComponent<BoxCollider2D>()));

    b->gameObject().AddComponent<ContactLog>();
    EXPECT_EQ(StepLog(), V{"B.TriggerStay(A)"});
    b->transform().SetPosition({9, 0, 0});
    EXPECT_EQ(StepLog(), V{"B.TriggerExit(A)"});
    EXPECT_EQ(count->exits, 1);
}

TEST_F(ContactBookkeeping, TriggerTurnedSolidPushesInTheSameStep) {
    BoxCollider2D* zone = Box("Zone", 0, 0, true, false);
    GameObject* d = At("D", 0.5f);
    d->AddComponent<BoxCollider2D>();
    d->AddComponent<Rigidbody2D>()->gravityScale = 0;
    StepLog();
    EXPECT_FLOAT_EQ(d->transform().position().x, 0.5f);  // a trigger does not push
    zone->isTrigger = false;
    StepLog();
    // Overlap 0.5 along x, 1 along y: out along x at once.
    EXPECT_FLOAT_EQ(d->transform().position().x, 1.0f);
}

TEST_F(ContactBookkeeping, LargeCollidersMeetSmallOnesAnywhere) {
    BoxCollider2D* ground = Box("Ground", 0, -0.5f, false, true, {4000, 1});
    GameObject* g = At("Crate", 1500, 0.49f);
    g->AddComponent<ContactLog>();
    g->AddComponent<BoxCollider2D>();
    g->AddComponent<Rigidbody2D>()->gravityScale = 0;
    Box("Zone", -1700, 0, true, true, {1, 1});
    EXPECT_EQ(StepLog(), (V{"Ground.CollisionEnter(Crate)", "Crate.CollisionEnter(Ground)", "Ground.TriggerEnter(Zone)",
                            "Zone.TriggerEnter(Ground)"}));
    ground->transform().SetPosition({0, -40, 0});
    EXPECT_EQ(StepLog(), (V{"Ground.CollisionExit(Crate)", "Crate.CollisionExit(Ground)", "Ground.TriggerExit(Zone)",
                            "Zone.TriggerExit(Ground)"}));
}

}  // namespace

// In one step eight trigger contacts end and eight solid ones begin; the new pairs take the
// slots the old ones left. Each solid contact reports its own points: the overlap of 0.1
// along x, seen from the left box with the normal pointing back at it.
TEST_F(ContactBookkeeping, PairsDroppedAndReusedInOneStepKeepTheirOwnContacts) {
    std::vector<GameObject*> movers;
    for (int i = 0; i < 8; ++i) {
        const float x = 10.0f * static_cast<float>(i);
        movers.push_back(&Box("A" + std::to_string(i), x)->gameObject());
        Box("B" + std::to_string(i), x + 0.5f);
    }
    EXPECT_EQ(StepLog().size(), 16u);

    std::vector<ContactLog*> logs;
    for (int i = 0; i < 8; ++i) {
        const float x = 10.0f * static_cast<float>(i);
        movers[static_cast<size_t>(i)]->transform().SetPosition({x, 100, 0});
        Box("S" + std::to_string(i), x + 0.9f, 5, false, false);
        GameObject* d = At("D" + std::to_string(i), x, 5);
        auto* body = d->AddComponent<Rigidbody2D>();
        body->gravityScale = 0;
        body->constraints = RigidbodyConstraints2D::FreezePosition;  // the solver leaves the overlap alone
        logs.push_back(d->AddComponent<ContactLog>());
        d->AddComponent<BoxCollider2D>();
    }
    const V step = StepLog();
    ASSERT_EQ(step.size(), 24u);
    // Enters first, then the exits of the overlaps that ended.
    for (size_t k = 0; k < 8; ++k) EXPECT_EQ(step[k].find("D"), 0u) << step[k];
    for (size_t k = 8; k < 24; ++k) EXPECT_NE(step[k].find("TriggerExit"), std::string::npos) << step[k];
    for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_NE(std::find(step.begin(), step.end(), "D" + n + ".CollisionEnter(S" + n + ")"), step.end());
        EXPECT_NE(std::find(step.begin(), step.end(), "A" + n + ".TriggerExit(B" + n + ")"), step.end());
        ContactLog* log = logs[static_cast<size_t>(i)];
        ASSERT_EQ(log->collisions.size(), 1u);
        const Collision2D& c = log->collisions[0];
        ASSERT_GE(c.contactCount(), 1);
        for (const ContactPoint2D& p : c.contacts()) {
            EXPECT_FLOAT_EQ(p.normal.x, -1.0f) << "D" << n;
            EXPECT_FLOAT_EQ(p.normal.y, 0.0f) << "D" << n;
            EXPECT_NEAR(p.separation, -0.1f, 1e-4f) << "D" << n;
        }
    }
    EXPECT_EQ(Runtime::Current().System<Physics2D>().contactCount(), 8);
}
