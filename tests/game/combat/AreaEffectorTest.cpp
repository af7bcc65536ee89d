/*
 * Checks a zone that pushes whatever stands in it, holds status effects on fighters while they are
 * inside, and can hide the dash button and the familiar. The tests call the zone's enter, stay and
 * exit callbacks directly with a fighter's collider, so each stay call is exactly one push and no
 * physics run is involved. Fighters are filtered by tag and kept within the floor if there is one,
 * while loose objects follow simpler rules. The fixture's two counters record how often the zone's
 * enter and exit events fired.
 */
#include <gtest/gtest.h>

#include "engine/anim/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/Floor.h"
#include "game/characters/InputManager.h"
#include "game/characters/WalkableFloor.h"
#include "game/combat/AreaEffector.h"
#include "game/combat/Poison.h"
#include "game/combat/Slow.h"
#include "game/stages/LevelManager.h"
#include "tests/game/StateOnlyLevel.h"
#include "tests/game/combat/StatusFixture.h"

namespace game::testing {
namespace {

using Wind = AreaEffector::WindEffect;
constexpr float kForce = 0.125f;  // exact in binary

class AreaEffectorTest : public StatusFixture {
protected:
    // The zone is never moved from where it is made, so without a centre object the wind is
    // measured from the origin. The mask admits both sides' layers, which leaves the tag list to
    // decide who is affected.
    AreaEffectorTest() {
        zone = MakeObject("Zone")->AddComponent<AreaEffector>();
        zone->TargetLayer = kPlayerBit | kEnemyBit;
        zone->TargetTagList = {"Player"};
        zone->WindForce = kForce;
        // The counters only ever go up, so a sum of zero later proves that neither event fired.
        zone->OnEnterEvent.AddListener([this] { ++entered; });
        zone->OnExitEvent.AddListener([this] { ++exited; });
        AddTemplate<Slow>(5.0f, [](Slow& s) { s.EffectRate = 50; });
        // An interval far longer than the 6 seconds run below keeps repeated poison ticks out of
        // these tests.
        AddTemplate<Poison>(5.0f, [](Poison& p) { p.Interval = 100.0f; });
    }
    // The bounds are set by hand and not taken from the collider: a width of 1 is what makes the
    // floor limit fall half a unit inside its edge.
    Unit Fighter(const eng::Vector3& at, const std::string& tag = "Player", CharacterTypes type = CharacterTypes::Player) {
        Unit u = MakeUnit(type, 8, [&](Unit& v) {
            v.body->tag = tag;
            v.body->AddComponent<eng::BoxCollider2D>()->isTrigger = true;
            v.controller->UseColliderBounds = false;
            v.controller->CharacterBounds = eng::Bounds({0, 0, 0}, {1, 1, 0});
        });
        u.root->transform().SetPosition(at);
        return u;
    }
    static eng::Collider2D& Body(Unit& u) { return *u.body->GetComponent<eng::Collider2D>(); }
    // Centre 0 with size 8 by 4 gives x from -4 to 4 and y from -2 to 2. Tests that skip this have
    // no floor and so no limits.
    void MakeFloor() {
        MakeStateOnlyLevel(log);  // round area 0
        auto* floor = MakeObject("Floor")->AddComponent<Floor>();
        floor->WalkableArea = eng::Bounds({0, 0, 0}, {8, 4, 0});
        MakeObject("Walkable")->AddComponent<WalkableFloor>()->FloorList.emplace_back(floor);
    }

    AreaEffector* zone = nullptr;
    int entered = 0;
    int exited = 0;
};

TEST_F(AreaEffectorTest, TheWindTablePerKind) {
    struct Row {
        Wind wind;
        eng::Vector3 from;
        eng::Vector3 to;
    };
    // Horizontal, vertical and circular wind push away from the centre, and a coordinate level
    // with it counts as the positive side. Suction pulls towards the centre on each axis by
    // itself, except within 0.05 of it, the bound included: from 0.05 a pull of 0.125 would
    // overshoot to -0.075 and the fighter would swing to and fro.
    const Row rows[] = {
        {Wind::None, {1, 0, 0}, {1, 0, 0}},
        {Wind::Horizontal, {1, 0.5f, 0}, {1 + kForce, 0.5f, 0}},
        {Wind::Horizontal, {-1, 0.5f, 0}, {-1 - kForce, 0.5f, 0}},
        {Wind::Vertical, {1, 0, 0}, {1, kForce, 0}},  // level with the centre: up
        {Wind::Circular, {0, 0, 0}, {kForce, kForce, 0}},
        {Wind::Circular, {-1, -1, 0}, {-1 - kForce, -1 - kForce, 0}},
        {Wind::Suction, {1, 0.5f, 0}, {1 - kForce, 0.5f - kForce, 0}},
        {Wind::Suction, {-1, 0.03f, 0}, {-1 + kForce, 0.03f, 0}},  // within 0.05 on y: left alone there
        {Wind::Suction, {0.05f, -0.05f, 0}, {0.05f, -0.05f, 0}},
    };
    for (const Row& row : rows) {
        zone->WindAreaEffect = row.wind;
        // A fresh fighter for each row, so no push carries over into the next one.
        Unit u = Fighter(row.from);
        // One call moves by the whole force of 0.125; the time of a frame plays no part.
        zone->OnTriggerStay2D(Body(u));
        const eng::Vector3 at = u.root->transform().position();
        EXPECT_FLOAT_EQ(at.x, row.to.x) << static_cast<int>(row.wind) << " from " << row.from.x << "," << row.from.y;
        EXPECT_FLOAT_EQ(at.y, row.to.y) << static_cast<int>(row.wind) << " from " << row.from.x << "," << row.from.y;
    }
}

TEST_F(AreaEffectorTest, WindMeasuresFromTheCentreObjectAndStopsAtTheStripsEdges) {
    MakeFloor();  // x from -4 to 4, y from -2 to 2
    eng::GameObject* centre = MakeObject("Centre");
    centre->transform().SetPosition({-10.0f, -10.0f, 0.0f});
    zone->CenterForce = &centre->transform();
    zone->WindAreaEffect = Wind::Circular;
    // Right of and above the centre, so the push goes to 3.575 and 2.075 before the limits cut it
    // to 3.5 and 2. The z of 0.5 also comes back as 0.
    Unit u = Fighter({3.45f, 1.95f, 0.5f});
    zone->OnTriggerStay2D(Body(u));
    EXPECT_EQ(u.root->transform().position(), eng::Vector3(3.5f, 2.0f, 0.0f));  // half the width inside, ground on the edge
    zone->WindAreaEffect = static_cast<Wind>(7);  // outside the kinds: only the limits
    // Outside on both axes. With no wind to move it the fighter is still brought back: x to 4 -
    // 0.5, y to the lower edge itself.
    u.root->transform().SetPosition({5.0f, -3.0f, 0.0f});
    zone->OnTriggerStay2D(Body(u));
    EXPECT_EQ(u.root->transform().position(), eng::Vector3(3.5f, -2.0f, 0.0f));
}

TEST_F(AreaEffectorTest, LooseObjectsDriftWhateverTheirTagAndUnclamped) {
    MakeFloor();
    zone->WindAreaEffect = Wind::Horizontal;
    eng::GameObject* crate = MakeObject("Crate");
    crate->layer = 9;
    crate->tag = "Untagged";
    // Already on the floor's right edge, so any push shows whether the limit applies. A crate is
    // let through to 4.125.
    crate->transform().SetPosition({4.0f, 0.0f, 0.0f});
    auto* collider = crate->AddComponent<eng::BoxCollider2D>();
    zone->OnTriggerEnter2D(*collider);
    zone->OnTriggerStay2D(*collider);
    EXPECT_FLOAT_EQ(crate->transform().position().x, 4.0f + kForce);
    // Drifting does not make the crate an entrant: the enter event stays silent for it.
    EXPECT_EQ(entered, 0);
    // For a loose object an unknown kind means no movement at all.
    zone->WindAreaEffect = static_cast<Wind>(7);
    zone->OnTriggerStay2D(*collider);
    EXPECT_FLOAT_EQ(crate->transform().position().x, 4.0f + kForce);
}

TEST_F(AreaEffectorTest, AnUnlistedTagGetsNothing) {
    zone->WindAreaEffect = Wind::Horizontal;
    zone->StatusEffectAreaList = {StatusEffectType::Slow};
    // The body is on layer 8, as the affected fighters are, so it is the tag that keeps wind,
    // effects and events away.
    Unit u = Fighter({1, 0, 0}, "Enemy", CharacterTypes::Enemy);
    zone->OnTriggerEnter2D(Body(u));
    zone->OnTriggerStay2D(Body(u));
    zone->OnTriggerExit2D(Body(u));
    EXPECT_EQ(entered + exited, 0);
    EXPECT_TRUE(u.holder->ActiveStatusDict.empty());
    EXPECT_EQ(u.root->transform().position(), eng::Vector3(1, 0, 0));
}

TEST_F(AreaEffectorTest, EffectsAreHeldWhileInsideAndRemovedOnExit) {
    zone->StatusEffectAreaList = {StatusEffectType::Slow, StatusEffectType::Poison};
    Unit u = Fighter({1, 0, 0});
    zone->OnTriggerEnter2D(Body(u));
    EXPECT_EQ(entered, 1);
    StatusEffect* slow = Active(u, StatusEffectType::Slow);
    ASSERT_NE(slow, nullptr);
    // The zone's copy does not run out by time and carries a lifespan of 100 in place of the
    // template's 5.
    EXPECT_TRUE(slow->NonLifespan);
    EXPECT_FLOAT_EQ(slow->StatusLifespan, 100.0f);
    EXPECT_EQ(u.holder->StoredPriority(StatusEffectType::Poison), 2);
    // An effect applied in the ordinary way would have ended after 5 seconds.
    RunFor(6.0f, 0.1f);  // longer than the templates' lifespans
    EXPECT_TRUE(u.holder->HasEffect(StatusEffectType::Slow));
    zone->OnTriggerExit2D(Body(u));
    EXPECT_EQ(exited, 1);
    EXPECT_TRUE(u.holder->ActiveStatusDict.empty());

    // Leaving removes a listed effect also when something else put it on.
    zone->OnTriggerEnter2D(Body(u));
    // Swaps the zone's poison for one applied from outside. Leaving removes by type, without
    // regard to who applied the effect.
    u.holder->RemoveStatus(StatusEffectType::Poison);
    Apply(u, StatusEffectType::Poison);
    zone->OnTriggerExit2D(Body(u));
    EXPECT_FALSE(u.holder->HasEffect(StatusEffectType::Poison));
}

TEST_F(AreaEffectorTest, DuringAnUltimateTheWindStopsButEffectsStillApply) {
    auto* level = MakeStateOnlyLevel(log);
    level->LockUltimate = true;
    zone->WindAreaEffect = Wind::Horizontal;
    zone->StatusEffectAreaList = {StatusEffectType::Slow};
    Unit u = Fighter({1, 0, 0});
    zone->OnTriggerEnter2D(Body(u));
    zone->OnTriggerStay2D(Body(u));
    // LockDuringUltimate is not set by the test, so this shows that it is on by default.
    EXPECT_EQ(u.root->transform().position(), eng::Vector3(1, 0, 0));
    EXPECT_TRUE(u.holder->HasEffect(StatusEffectType::Slow));
    // With the lock switched off the same stay call pushes, although the ultimate still goes on.
    zone->LockDuringUltimate = false;
    zone->OnTriggerStay2D(Body(u));
    EXPECT_FLOAT_EQ(u.root->transform().position().x, 1.0f + kForce);
}

TEST_F(AreaEffectorTest, TheDashButtonAndTheFamiliarFollowTheLastOneInside) {
    auto* input = MakeObject("Input")->AddComponent<InputManager>();
    input->DashButton = MakeObject("Dash Button");
    MakeObject("Characters")->AddComponent<CharacterManager>();
    Unit familiar = MakeUnit(CharacterTypes::Familiar, 8, [](Unit& v) { v.body->AddComponent<eng::SpriteRenderer>(); },
                             "Cat");
    // A child of the familiar's body, to show that its children are hidden along with its sprite.
    eng::GameObject* aura = MakeObject("Cat Aura");
    aura->transform().SetParent(&familiar.body->transform());
    zone->LockDash = true;
    zone->NoFamiliarArea = true;
    Unit a = Fighter({1, 0, 0});
    Unit b = Fighter({2, 0, 0});
    // Read anew at each call, in the order dash button, familiar's sprite, familiar's child.
    auto shown = [&] {
        return std::tuple{input->DashButton->activeSelf(),
                          familiar.body->GetComponent<eng::SpriteRenderer>()->enabled(), aura->activeSelf()};
    };

    zone->OnTriggerEnter2D(Body(a));
    EXPECT_EQ(shown(), std::tuple(false, false, false));
    zone->OnTriggerEnter2D(Body(b));
    // The zone keeps track of who is inside. Restoring on the first exit would bring the button
    // back while b still stands in the zone.
    zone->OnTriggerExit2D(Body(a));
    EXPECT_EQ(shown(), std::tuple(false, false, false));  // b is still inside
    Unit stranger = Fighter({3, 0, 0});
    // An exit without an enter must not raise the event or disturb the record of those inside, so
    // the count stays at 1.
    zone->OnTriggerExit2D(Body(stranger));  // never entered: nothing
    EXPECT_EQ(exited, 1);
    zone->OnTriggerExit2D(Body(b));
    EXPECT_EQ(shown(), std::tuple(true, true, true));
    EXPECT_EQ(entered, 2);
    EXPECT_EQ(exited, 2);
    EXPECT_TRUE(log.ContainsSubstring("Familiar: "));

    // A familiar without children only loses its sprite.
    eng::Destroy(aura);
    // Destroying takes effect at the end of a frame, so one has to pass before the familiar counts
    // as childless.
    Step(kFrame);
    zone->OnTriggerEnter2D(Body(a));
    EXPECT_FALSE(familiar.body->GetComponent<eng::SpriteRenderer>()->enabled());
    zone->OnTriggerExit2D(Body(a));
    EXPECT_TRUE(familiar.body->GetComponent<eng::SpriteRenderer>()->enabled());
}

}  // namespace
}  // namespace game::testing
