/*
 * Drives pooled bombs through their whole life on a fixed clock: delay, blast, lingering and
 * return to the pool. Victims are recording bodies whose call lists show what the blast did and in
 * what order, while breakables are judged by their damage counters. Timing is counted in frames,
 * so most tests run to just before an event, check that nothing happened, then step once more.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "game/combat/Bomb.h"
#include "game/stages/BreakableObject.h"
#include "tests/game/combat/ProjectileFixture.h"

namespace game::testing {
namespace {

// An eighth of a second is exact in binary floating point, so repeated steps add up without
// rounding and the boundary checks can be one frame wide.
constexpr float kFrame = 0.125f;

class BombTest : public ProjectileFixture {
protected:
    // A default bomb with a 2 x 2 blast at the origin, hitting enemies.
    Bomb* SpawnBomb(const eng::Vector3& at = {0.0f, 0.0f, 0.0f}) {
        // The template is built once per test and reused, so repeated spawns draw on the same
        // pool. The despawn test needs this to get the same bomb back.
        if (!bombTemplate) {
            bombTemplate = MakeTemplate("Bomb", [](eng::GameObject& o) {
                AddBox(o, {2.0f, 2.0f});
                o.AddComponent<Bomb>()->TargetLayer = kEnemyMask;
            });
        }
        return eng::Pool::Spawn(*bombTemplate, at)->GetComponent<Bomb>();
    }
    eng::GameObject* bombTemplate = nullptr;
};

TEST_F(BombTest, ADefaultBombBlastsAtThreeQuartersOfASecondAndGoesHomeTwoSecondsLater) {
    Bomb* bomb = SpawnBomb();
    EXPECT_FALSE(bomb->BlastEnabled());
    // Five frames reach 0.625 s; the sixth lands exactly on the 0.75 s delay.
    RunFor(0.625f, kFrame);
    EXPECT_FALSE(bomb->Active());
    Step(kFrame);
    EXPECT_TRUE(bomb->Active());
    EXPECT_TRUE(bomb->BlastEnabled());
    RunFor(1.875f, kFrame);  // 2.625 s
    EXPECT_TRUE(eng::Pool::IsSpawned(&bomb->gameObject()));
    Step(kFrame);
    EXPECT_TRUE(eng::Pool::IsPooled(&bomb->gameObject()));
}

TEST_F(BombTest, FeetOutsideAreHeldUntilTheyStepInsideThenHitOnceAndAgainOnReEntry) {
    // A tall body touching the blast with its feet above it.
    Body enemy = MakeBody("Enemy", kEnemyLayer, 0.0f, 1.5f, {4.0f, 4.0f});
    // The blast spans y from -1 to 1. Feet at 1.5 are outside although the bodies overlap, so the
    // enemy is held as a candidate; moving the feet to 0.5 turns the same contact into a hit.
    Bomb* bomb = SpawnBomb();
    RunFor(1.0f, kFrame);
    EXPECT_TRUE(enemy.probe->calls.empty());
    EXPECT_EQ(bomb->CandidateCount(), 1);

    // Feet on the bomb's x: the knockback follows the fighter's facing.
    enemy.root->transform().SetPosition({0.0f, 0.5f, 0.0f});
    RunFor(0.5f, kFrame);
    EXPECT_EQ(enemy.probe->calls, (std::vector<std::string>{"percent 10", "knockback f30 d3"}));
    EXPECT_EQ(bomb->CandidateCount(), 0);

    // Out and back in while the blast is on: hit again, feet right of the bomb, depth aside.
    enemy.root->transform().SetPosition({20.0f, 0.0f, 0.0f});
    // This frame lets the bomb see the enemy leave. Without it the two moves would merge into one
    // and no re-entry would take place.
    Step(kFrame);
    enemy.root->transform().SetPosition({0.5f, 0.0f, 5.0f});
    Step(kFrame);
    // A hit records two calls, percent and knockback, so two hits make four and index 3 is the
    // second knockback.
    ASSERT_EQ(enemy.probe->calls.size(), 4u);
    EXPECT_EQ(enemy.probe->calls[3], "knockback f30 d1");
}

TEST_F(BombTest, EveryStatusOfTheListIsAppliedInOrderWithItsOwnDuration) {
    Body enemy = MakeBody("Enemy", kEnemyLayer, -0.5f);
    Bomb* bomb = SpawnBomb();
    bomb->SetStatusEffect({StatusEffectType::Poison, StatusEffectType::Blind});
    RunFor(1.0f, kFrame);
    // The leading numbers are the status types, 0 for Poison and 2 for Blind, in the order of the
    // list.
    EXPECT_EQ(enemy.status->calls, (std::vector<std::string>{"0 -1 icon p0", "2 -1 icon p0"}));
    EXPECT_EQ(enemy.probe->calls.back(), "knockback f30 d0");  // feet left of the bomb
}

TEST_F(BombTest, ADespawnedBombComesBackWithEveryAuthoredValue) {
    Bomb* bomb = SpawnBomb();
    bomb->SetHitPercent(30);
    bomb->SetDelay(0.0f);
    bomb->SetTarget(0);
    bomb->SetStatusEffect({StatusEffectType::Freeze});
    bomb->SetBombSize(3.0f);
    eng::Pool::Despawn(&bomb->gameObject());
    Bomb* again = SpawnBomb();
    // Getting the same object back is the precondition for the rest: on a fresh copy the default
    // values would prove nothing about the reset.
    ASSERT_EQ(again, bomb);
    EXPECT_EQ(again->HitPercent, 10);
    EXPECT_FLOAT_EQ(again->HitDelay, 0.75f);
    EXPECT_EQ(again->TargetLayer, kEnemyMask);
    EXPECT_TRUE(again->StatusEffectList.empty());
    EXPECT_EQ(again->transform().localScale(), eng::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(again->CandidateCount(), 0);
}

TEST_F(BombTest, ABreakableCaughtByTheBlastTakesOneHitAQuarterSecondLaterWhileStillThere) {
    auto makeBreakable = [&](const std::string& name, BreakableObject::BreakableType type) {
        eng::GameObject* o = MakeObject(name);
        o->layer = kEnemyLayer;
        o->tag = "Breakable";
        AddBox(*o, {1.0f, 1.0f});
        auto* b = o->AddComponent<BreakableObject>();
        b->ObjectType = type;
        // The limit stays above the single hit expected, so a second hit would still show in the
        // counter.
        b->MaxDamageTaken = 3;
        return b;
    };
    BreakableObject* box = makeBreakable("Box", BreakableObject::BreakableType::Box);
    BreakableObject* flower = makeBreakable("Flower", BreakableObject::BreakableType::Flower);
    BreakableObject* gone = makeBreakable("Gone", BreakableObject::BreakableType::Box);
    SpawnBomb();
    RunFor(0.75f, kFrame);  // the blast
    Step(kFrame);
    gone->gameObject().SetActive(false);
    // At 0.875 s the blast has begun but no damage is counted. The hit arrives by 1.125 s, and the
    // object switched off in between is left out.
    EXPECT_EQ(box->DamageTaken(), 0);
    RunFor(0.25f, kFrame);
    EXPECT_EQ(box->DamageTaken(), 1);
    EXPECT_EQ(flower->DamageTaken(), 1);
    EXPECT_EQ(gone->DamageTaken(), 0);
    RunFor(1.0f, kFrame);
    EXPECT_EQ(box->DamageTaken(), 1);
}

}  // namespace
}  // namespace game::testing
