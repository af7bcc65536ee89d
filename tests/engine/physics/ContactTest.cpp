/*
 * Drives pairs of colliders through single physics steps and compares each step's callback log,
 * entry by entry and in order, with what is expected. A test builds its boxes, changes them
 * between steps (position, enabled state, activity, layer, trigger flag, destruction), and reads
 * the log of the next step. The log is one journal shared by all receivers, so it also shows the
 * order across objects. Creation order matters throughout: the collider made first hears first,
 * which is why A is made before B. Later tests hook into a callback to change the world while
 * contacts are still being raised.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/ContactJournal.h"

using namespace eng;
using physicstest::ContactLog;
using physicstest::Journal;
using V = std::vector<std::string>;

namespace {

// The static kinds have no Rigidbody2D at all. The others have one, and the suffix decides only
// isTrigger.
enum class Kind { StaticSolid, StaticTrigger, DynamicSolid, DynamicTrigger, KinematicSolid, KinematicTrigger };

// Builds objects that carry both a collider and a log. Tests keep the returned collider and reach
// the object, its transform and its log through it.
class Contacts : public physicstest::PhysicsFixture {
protected:
    // A unit box with a contact log, of the given kind.
    BoxCollider2D* Make(const std::string& name, Kind kind, float x, float y = 0.0f) {
        GameObject* g = At(name, x, y);
        // Each box gets exactly one unlabelled log here, so its entries read "A.TriggerEnter(B)".
        // A test that needs a second log on the object adds it itself and sets a label.
        g->AddComponent<ContactLog>();
        auto* box = g->AddComponent<BoxCollider2D>();
        box->isTrigger = kind == Kind::StaticTrigger || kind == Kind::DynamicTrigger || kind == Kind::KinematicTrigger;
        if (kind == Kind::DynamicSolid || kind == Kind::DynamicTrigger) {
            // Without gravity a dynamic box stays where the test put it. With it, the box would
            // drift from step to step and the distances in the tables would no longer hold.
            g->AddComponent<Rigidbody2D>()->gravityScale = 0;
        } else if (kind == Kind::KinematicSolid || kind == Kind::KinematicTrigger) {
            g->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        }
        return box;
    }
};

// One pair of boxes and its whole course. The two vectors must have the same length, because the
// loop takes its index from ax and uses it to read expected.
struct SequenceCase {
    const char* name;
    Kind a, b;
    std::vector<float> ax;  // A's x before each step (B stays at the origin)
    std::vector<V> expected;
};

// These logs hold only for a pair made A first, then B, with both objects active and one log on
// each. When one side cannot hear, or more colliders are involved, the tests spell the log out.
const V kTriggerEnter{"A.TriggerEnter(B)", "B.TriggerEnter(A)"};
const V kTriggerStay{"A.TriggerStay(B)", "B.TriggerStay(A)"};
const V kTriggerExit{"A.TriggerExit(B)", "B.TriggerExit(A)"};
const V kCollisionEnter{"A.CollisionEnter(B)", "B.CollisionEnter(A)"};
const V kCollisionStay{"A.CollisionStay(B)", "B.CollisionStay(A)"};
const V kCollisionExit{"A.CollisionExit(B)", "B.CollisionExit(A)"};

// Runs each pairing through its own list of positions. In the first row x = 3 is clear of B and
// logs nothing, 0.5 enters, 0.4 stays, 3 exits, and the second 3 shows that an exit is not
// repeated.
TEST_F(Contacts, EnterStayExitAcrossStepsForEachPairing) {
    // Two unit boxes meet when their centres are 1 apart (0.5 + 0.5). For a trigger pair 1.0 is
    // still contact and 1.005 is not. For a solid pair with a dynamic body 1.005 still counts and
    // 1.02 does not. Two solids without a dynamic body log nothing even when they overlap by half.
    const std::vector<SequenceCase> cases = {
        {"trigger vs solid without body", Kind::StaticTrigger, Kind::StaticSolid, {3, 0.5f, 0.4f, 3, 3},
         {{}, kTriggerEnter, kTriggerStay, kTriggerExit, {}}},
        {"trigger vs trigger", Kind::StaticTrigger, Kind::StaticTrigger, {3, 0.5f, 0.5f, 0.5f, 3},
         {{}, kTriggerEnter, kTriggerStay, kTriggerStay, kTriggerExit}},
        {"kinematic trigger vs static trigger", Kind::KinematicTrigger, Kind::StaticTrigger, {0.5f, 3},
         {kTriggerEnter, kTriggerExit}},
        {"dynamic trigger vs dynamic solid", Kind::DynamicTrigger, Kind::DynamicSolid, {0.2f, 0.2f, 3},
         {kTriggerEnter, kTriggerStay, kTriggerExit}},
        {"touching edges count for triggers", Kind::StaticTrigger, Kind::StaticSolid, {1.0f, 1.005f},
         {kTriggerEnter, kTriggerExit}},
        {"two solids without a dynamic body", Kind::StaticSolid, Kind::StaticSolid, {0.5f, 0.5f}, {{}, {}}},
        {"kinematic solid vs static solid", Kind::KinematicSolid, Kind::StaticSolid, {0.5f, 0.5f}, {{}, {}}},
        {"kinematic solid vs kinematic solid", Kind::KinematicSolid, Kind::KinematicSolid, {0.5f}, {{}}},
        // The dynamic box is pushed out to x = 1 and stays in contact there.
        {"dynamic solid vs static solid", Kind::DynamicSolid, Kind::StaticSolid, {3, 0.9f, 0.95f, 3},
         {{}, kCollisionEnter, kCollisionStay, kCollisionExit}},
        {"dynamic solid vs kinematic solid", Kind::DynamicSolid, Kind::KinematicSolid, {0.9f, 0.9f, 3},
         {kCollisionEnter, kCollisionStay, kCollisionExit}},
        // Solids within the contact offset (0.01) still touch.
        {"solids a hair apart still touch", Kind::DynamicSolid, Kind::StaticSolid, {1.005f, 1.02f},
         {kCollisionEnter, kCollisionExit}},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Journal().clear();
        // The 10 is only a parking place: A is moved to its first listed position before any step
        // runs.
        BoxCollider2D* a = Make("A", c.a, 10);
        BoxCollider2D* b = Make("B", c.b, 0);
        for (size_t i = 0; i < c.ax.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            // The position is set before every step, not just when it changes, because the solver
            // may have moved a dynamic box. A solid A placed at 0.9 ends its step at about 1, and
            // the next row value starts it from 0.95 again.
            a->transform().SetPosition({c.ax[i], 0, 0});
            // An empty expected entry is a real check: that step must log nothing at all.
            EXPECT_EQ(StepLog(), c.expected[i]);
        }
        // Destroyed at once rather than at the end of a frame, so that the next case's A and B do
        // not meet boxes left from this one.
        DestroyImmediate(&a->gameObject());
        DestroyImmediate(&b->gameObject());
    }
}

// Disabling a log component does not silence it: what counts is that its object is active. Within
// one object the logs hear in the order they were added, and all of A's come before B's.
TEST_F(Contacts, EveryComponentOfBothObjectsHearsItEnabledOrNot) {
    BoxCollider2D* a = Make("A", Kind::StaticTrigger, 0.5f);
    Make("B", Kind::StaticSolid, 0);
    auto* second = a->gameObject().AddComponent<ContactLog>();
    second->label = "off";
    second->SetEnabled(false);
    // This collider was never disabled, so the call must leave no trace: the step below still
    // gives one enter per log.
    a->SetEnabled(true);
    EXPECT_EQ(StepLog(), (V{"A.TriggerEnter(B)", "A/off.TriggerEnter(B)", "B.TriggerEnter(A)"}));
}

// The boxes overlap by half the whole time, so only the disabled collider, and then the inactive
// object, keeps the log empty. A is enabled again before B is switched off, so each cause is
// tested alone.
TEST_F(Contacts, InactiveObjectsAndDisabledCollidersMakeNoContacts) {
    BoxCollider2D* a = Make("A", Kind::StaticTrigger, 0.5f);
    BoxCollider2D* b = Make("B", Kind::StaticSolid, 0);
    a->SetEnabled(false);
    EXPECT_EQ(StepLog(), V{});
    a->SetEnabled(true);
    b->gameObject().SetActive(false);
    EXPECT_EQ(StepLog(), V{});
}

// What is done between two steps. The acts on A switch its collider component, while those on B
// switch the whole object, and that decides who can still hear the exit.
enum class Act { None, DisableA, EnableA, DisableAndEnableA, DeactivateB, ActivateB };

// The rows are one running story about a single pair, not separate cases. Each expectation depends
// on the state the rows before it left behind, so a row cannot be moved or removed alone.
TEST_F(Contacts, LeavingAndReturningToTheWorldGivesExitThenEnter) {
    struct Row {
        Act act;
        V expected;
    };
    const std::vector<Row> rows = {
        {Act::None, kTriggerEnter},
        // A's object is still active, so its own components hear the exit too.
        {Act::DisableA, kTriggerExit},
        {Act::None, {}},
        {Act::EnableA, kTriggerEnter},
        {Act::None, kTriggerStay},
        // Off and on again between two steps: the old contact ends and a new one begins.
        {Act::DisableAndEnableA, {"A.TriggerExit(B)", "B.TriggerExit(A)", "A.TriggerEnter(B)", "B.TriggerEnter(A)"}},
        // An inactive object hears nothing.
        {Act::DeactivateB, {"A.TriggerExit(B)"}},
        {Act::None, {}},
        {Act::ActivateB, kTriggerEnter},
        {Act::None, kTriggerStay},
    };
    BoxCollider2D* a = Make("A", Kind::StaticTrigger, 0.5f);
    BoxCollider2D* b = Make("B", Kind::StaticSolid, 0);
    // The act comes before StepLog, which returns only entries added during its own step. An exit
    // expected here is therefore raised by the step, not by the SetEnabled or SetActive call.
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        switch (rows[i].act) {
            case Act::None: break;
            case Act::DisableA: a->SetEnabled(false); break;
            case Act::EnableA: a->SetEnabled(true); break;
            case Act::DisableAndEnableA:
                a->SetEnabled(false);
                a->SetEnabled(true);
                break;
            case Act::DeactivateB: b->gameObject().SetActive(false); break;
            case Act::ActivateB: b->gameObject().SetActive(true); break;
        }
        EXPECT_EQ(StepLog(), rows[i].expected);
    }
}

TEST_F(Contacts, DestroyedObjectGivesExitToTheSurvivorOnly) {
    Make("A", Kind::StaticTrigger, 0.5f);
    BoxCollider2D* b = Make("B", Kind::StaticSolid, 0);
    EXPECT_EQ(StepLog(), kTriggerEnter);
    Destroy(&b->gameObject());
    // The frame's step still sees B; the destroy at the end of the frame ends the contact.
    EXPECT_EQ(StepLog(), (V{"A.TriggerStay(B)", "B.TriggerStay(A)", "A.TriggerExit(B)"}));
    // The pair was already closed at the end of the last frame, so this step must not report a
    // second exit.
    EXPECT_EQ(StepLog(), V{});
}

// Only the collider goes; B's object and log stay alive and active. Even so B hears no exit,
// unlike with a disabled collider, where both sides do.
TEST_F(Contacts, DestroyedColliderGivesExitToTheSurvivorOnly) {
    Make("A", Kind::StaticTrigger, 0.5f);
    BoxCollider2D* b = Make("B", Kind::StaticSolid, 0);
    StepLog();
    Destroy(b);  // B's own log stays and must not hear of it
    EXPECT_EQ(StepLog(), (V{"A.TriggerStay(B)", "B.TriggerStay(A)", "A.TriggerExit(B)"}));
    EXPECT_EQ(StepLog(), V{});
}

// Disabling leaves an exit waiting for the next step, and destroying the object ends the contact
// as well. The two must add up to one exit.
TEST_F(Contacts, ColliderDisabledThenDestroyedBeforeTheNextStepGivesOneExit) {
    Make("A", Kind::StaticTrigger, 0.5f);
    BoxCollider2D* b = Make("B", Kind::StaticSolid, 0);
    StepLog();
    b->SetEnabled(false);
    DestroyImmediate(&b->gameObject());
    // No step has run since the destroy, so the exit must have been raised by DestroyImmediate
    // itself. The empty step that follows shows that the waiting exit was dropped.
    EXPECT_EQ(Journal().back(), "A.TriggerExit(B)");
    EXPECT_EQ(StepLog(), V{});
}

// Destroy only takes effect at the end of the frame, so B still gets its own enter after A's
// callback asked for its destruction. A's exit follows in the same frame, and the handle to B then
// reads empty.
TEST_F(Contacts, DestroyFromInsideACallback) {
    BoxCollider2D* a = Make("A", Kind::StaticTrigger, 0.5f);
    BoxCollider2D* b = Make("B", Kind::StaticSolid, 0);
    Ref<GameObject> bObj(&b->gameObject());
    a->GetComponent<ContactLog>()->onContact = [&](const std::string& what, Collider2D& other) {
        // The filter matters because the hook also runs for the exit that this destroy causes.
        if (what == "TriggerEnter") Destroy(&other.gameObject());
    };
    EXPECT_EQ(StepLog(), (V{"A.TriggerEnter(B)", "B.TriggerEnter(A)", "A.TriggerExit(B)"}));
    EXPECT_FALSE(bObj);
    EXPECT_EQ(StepLog(), V{});
}

// The stay in progress is still delivered to both sides although A turned itself off in the first
// half of it. The exit waits for the next step, and only B hears it, since A is inactive by then.
TEST_F(Contacts, DeactivatingItselfInACallbackEndsTheContactAtTheNextStep) {
    BoxCollider2D* a = Make("A", Kind::StaticTrigger, 0.5f);
    Make("B", Kind::StaticSolid, 0);
    StepLog();
    a->GetComponent<ContactLog>()->onContact = [&](const std::string& what, Collider2D&) {
        if (what == "TriggerStay") a->gameObject().SetActive(false);
    };
    EXPECT_EQ(StepLog(), kTriggerStay);
    EXPECT_EQ(StepLog(), (V{"B.TriggerExit(A)"}));
    EXPECT_EQ(StepLog(), V{});
}

// A overlaps B and C, each 0.8 away. The pair with B is raised first because B was made before C,
// and its callback switches C off before C's turn. C then gets no enter, and so no exit one step
// later. Making C before B would defeat the test.
TEST_F(Contacts, ColliderDeactivatedBeforeItsEnterIsRaisedNeverEntersNorExits) {
    BoxCollider2D* a = Make("A", Kind::StaticTrigger, 0);
    Make("B", Kind::StaticSolid, -0.8f);
    BoxCollider2D* c = Make("C", Kind::StaticSolid, 0.8f);
    a->GetComponent<ContactLog>()->onContact = [&](const std::string& what, Collider2D& other) {
        if (what == "TriggerEnter" && other.gameObject().name == "B") c->gameObject().SetActive(false);
    };
    EXPECT_EQ(StepLog(), kTriggerEnter);
    EXPECT_EQ(StepLog(), kTriggerStay);
    c->gameObject().SetActive(true);
    // C enters as a new contact, after the stay of the older pair.
    EXPECT_EQ(StepLog(), (V{"A.TriggerStay(B)", "B.TriggerStay(A)", "A.TriggerEnter(C)", "C.TriggerEnter(A)"}));
}

// The pair with B is the older one, so creation order alone would put its exit before C's stay.
// The expected log shows that exits form a group of their own at the end of the step.
TEST_F(Contacts, ExitsOfEndedOverlapsComeAfterEntersAndStays) {
    // Creation order A, B, C; A overlaps both, B and C do not touch.
    BoxCollider2D* a = Make("A", Kind::StaticTrigger, 0);
    BoxCollider2D* b = Make("B", Kind::StaticSolid, -0.8f);
    Make("C", Kind::StaticSolid, 0.8f);
    EXPECT_EQ(StepLog(), (V{"A.TriggerEnter(B)", "B.TriggerEnter(A)", "A.TriggerEnter(C)", "C.TriggerEnter(A)"}));
    b->transform().SetPosition({-5, 0, 0});
    EXPECT_EQ(StepLog(), (V{"A.TriggerStay(C)", "C.TriggerStay(A)", "A.TriggerExit(B)", "B.TriggerExit(A)"}));
    (void)a;
}

// The outer boxes are 0.8 apart, so all three overlap each other. Pairs are sorted by their older
// collider and then by the younger one: P-Q, P-R, Q-R. In each pair the older collider hears
// first.
TEST_F(Contacts, PairsAreRaisedInColliderCreationOrder) {
    // Made right to left, so positions do not give the order.
    Make("P", Kind::StaticTrigger, 0.4f);
    Make("Q", Kind::StaticTrigger, 0.0f);
    Make("R", Kind::StaticTrigger, -0.4f);
    EXPECT_EQ(StepLog(), (V{"P.TriggerEnter(Q)", "Q.TriggerEnter(P)", "P.TriggerEnter(R)", "R.TriggerEnter(P)",
                            "Q.TriggerEnter(R)", "R.TriggerEnter(Q)"}));
}

// Two layers that the matrix keeps apart make no contact, whichever object is on which layer. Each
// row sets only the 8/9 entry, so the 8/8 row relies on the default.
TEST_F(Contacts, LayerMatrixExcludesPairs) {
    struct Row {
        int layerA, layerB;
        bool matrixSaysCollide;
        bool expectContact;
    };
    const std::vector<Row> rows = {
        {8, 9, false, false},
        {9, 8, false, false},  // the matrix is symmetric
        {8, 9, true, true},
        {8, 8, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.layerA) + "/" + std::to_string(r.layerB));
        // Clears the entry written by the row before, so that each row starts from default
        // settings.
        Settings::Reset();
        Settings::SetLayersCollide(8, 9, r.matrixSaysCollide);
        Journal().clear();
        BoxCollider2D* a = Make("A", Kind::StaticTrigger, 0.5f);
        BoxCollider2D* b = Make("B", Kind::DynamicSolid, 0);
        a->gameObject().layer = r.layerA;
        b->gameObject().layer = r.layerB;
        // The point (0.25, 0) queried below lies in both boxes: A covers x from 0 to 1 and B from
        // -0.5 to 0.5. Two hits are therefore expected even in rows without contact.
        EXPECT_EQ(StepLog(), r.expectContact ? kTriggerEnter : V{});
        // Queries do not look at the matrix.
        EXPECT_EQ(Physics2D::OverlapPointAll({0.25f, 0}).size(), 2u);
        DestroyImmediate(&a->gameObject());
        DestroyImmediate(&b->gameObject());
    }
}

// The matrix is consulted again for a contact that already exists. On 8/8 the pair enters; once B
// is on 9 it is excluded and both sides hear the exit, although neither box has moved.
TEST_F(Contacts, ChangingToAnExcludedLayerEndsTheContact) {
    Settings::SetLayersCollide(8, 9, false);
    BoxCollider2D* a = Make("A", Kind::StaticTrigger, 0.5f);
    BoxCollider2D* b = Make("B", Kind::StaticSolid, 0);
    a->gameObject().layer = 8;
    b->gameObject().layer = 8;
    EXPECT_EQ(StepLog(), kTriggerEnter);
    b->gameObject().layer = 9;
    EXPECT_EQ(StepLog(), kTriggerExit);
}

// A has a dynamic body because two solids without one would make no collision. As a trigger it is
// not pushed out and still overlaps B by 0.1 when it turns solid. The new collision enters first,
// and the old trigger contact exits after it.
TEST_F(Contacts, TurningATriggerSolidEndsOneContactAndBeginsTheOther) {
    BoxCollider2D* a = Make("A", Kind::DynamicSolid, 0.9f);
    Make("B", Kind::StaticSolid, 0);
    a->isTrigger = true;
    EXPECT_EQ(StepLog(), kTriggerEnter);
    a->isTrigger = false;
    EXPECT_EQ(StepLog(), (V{"A.CollisionEnter(B)", "B.CollisionEnter(A)", "A.TriggerExit(B)", "B.TriggerExit(A)"}));
}

// IsTouching answers from the contacts of the last step, not from current positions. It is false
// at first although the boxes already overlap, and it gives the same answer from either side.
TEST_F(Contacts, IsTouchingFollowsTheLastStep) {
    BoxCollider2D* a = Make("A", Kind::StaticTrigger, 0.5f);
    BoxCollider2D* b = Make("B", Kind::StaticSolid, 0);
    EXPECT_FALSE(a->IsTouching(*b));
    Step(kStep);
    EXPECT_TRUE(a->IsTouching(*b));
    EXPECT_TRUE(b->IsTouching(*a));
    a->transform().SetPosition({5, 0, 0});
    EXPECT_TRUE(a->IsTouching(*b));  // until the next step
    Step(kStep);
    EXPECT_FALSE(a->IsTouching(*b));
}

// A contact is still open when the runtime goes down, and it must end without an exit. The journal
// is a function-local static, so it can still be read after the shutdown.
TEST_F(Contacts, ShutdownRaisesNothing) {
    Make("A", Kind::StaticTrigger, 0.5f);
    Make("B", Kind::StaticSolid, 0);
    StepLog();
    const size_t before = Journal().size();
    ShutdownRuntime();
    EXPECT_EQ(Journal().size(), before);
}

// A collider made during a callback takes no part in the step being raised. C overlaps both boxes
// in the next step, but C and B are solids without a body, so only the pair with A enters.
TEST_F(Contacts, ColliderAddedInACallbackEntersAtTheNextStep) {
    BoxCollider2D* a = Make("A", Kind::StaticTrigger, 0.5f);
    Make("B", Kind::StaticSolid, 0);
    int added = 0;
    a->GetComponent<ContactLog>()->onContact = [&](const std::string& what, Collider2D&) {
        // The counter lets the hook act once. Without it, A's enter with C in the second step
        // would create yet another box. Since || stops early, stays do not raise the count.
        if (what != "TriggerEnter" || added++) return;
        GameObject* c = At("C", 0.5f);
        c->AddComponent<ContactLog>();
        c->AddComponent<BoxCollider2D>();
    };
    EXPECT_EQ(StepLog(), kTriggerEnter);
    EXPECT_EQ(StepLog(), (V{"A.TriggerStay(B)", "B.TriggerStay(A)", "A.TriggerEnter(C)", "C.TriggerEnter(A)"}));
}

}  // namespace
