/*
 * Drives enemies built in code through spawn, patrol fitting, attack, damage and defeat, and pins
 * the behaviour of EnemyController at each stage. The main fixture sets up a state-only level and
 * a 40 by 10 floor first, because an enemy reads both while it is being activated. Tests then
 * configure an enemy through a callback that runs before activation, act on its controller
 * directly, and use Step or RunFor to let timers and coroutines advance. Defeat tests take the
 * enemy from the pool, since being handed back is what they observe. A second, small fixture
 * leaves the floor out.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/EnemyController.h"
#include "game/combat/Irregularity.h"
#include "game/stages/ComboCounter.h"
#include "game/stages/LevelManager.h"
#include "game/stages/StageData.h"
#include "tests/game/StateOnlyLevel.h"
#include "tests/game/characters/EnemyFixture.h"

namespace game::testing {
namespace {

using Action = CharacterStates::ActionState;
using Dir = DamageArea::ForceDirection;
// Bit 8, the layer on which MakeTarget puts its fighters, so an enemy with this mask can find
// them.
constexpr int kPlayerMask = 1 << 8;

// Reaches the jitter and the goal, which only the controller's own steps set.
class TestEnemy : public EnemyController {
public:
    // Both additions are fixed together, and the long duration keeps the controller from drawing
    // new ones over the values set here.
    void SetJitter(float added, float farAdded) {
        _randomAddedSpeed = added;
        _randomFarAddedSpeed = farAdded;
        _randomDynamicMoveDuration = 1000.0f;  // no re-roll during the test
    }
    void SetMoveTarget(const eng::Vector3& target) { _moveTarget = target; }
};

// Level and floor have to exist before the first MakeEnemy: the irregular draw and the fitted
// patrol box can be read as soon as that call returns, without a Step.
class EnemyControllerTest : public EnemyFixture {
protected:
    EnemyControllerTest() {
        level = MakeStateOnlyLevel(log);
        level->BattleReady = true;
        MakeFloor(eng::Bounds({0, 0, 0}, {40, 10, 0}));
    }

    // An enemy on the enemy layer hunting the player layer.
    AiFighter MakeEnemy(const eng::Vector3& at, const std::function<void(AiFighter&, TestEnemy&)>& configure = {},
                        int maxHealth = 100) {
        // This callback runs while the body is still inactive, so the controller wakes with these
        // settings. The caller's configure comes last and can therefore override any default set
        // here, such as Range or the patrol size.
        return MakeAi<TestEnemy>(at, CharacterTypes::Enemy, 9, [&](AiFighter& f, TestEnemy& e) {
            e.TargetLayerMask = kPlayerMask;
            // Given around the origin; on activation the box is moved to the enemy's own position,
            // as the patrol box test checks.
            e.PatrolArea = eng::Bounds({0, 0, 0}, {6, 4, 0});
            e.PatrolExcludeArea = eng::Bounds({0, 0, 0}, {1, 1, 0});
            f.ability->TargetLayerMask = kPlayerMask;
            f.ability->Range = 1.0f;
            if (configure) configure(f, e);
        }, maxHealth, "Enemy");
    }

    // Assigning the new data destroys the previous StageData, so level->Stage must be pointed at
    // the new one straight away. A test that skips this call runs with no stage in the level.
    void SetStageChance(int chance) {
        stage = std::make_unique<StageData>();
        stage->IrregularEnemyChance = chance;
        level->Stage = stage.get();
    }

    // A hit from the player side: layer 8 is the one the enemies hunt.
    static CharacterStatus Attacker(int strength) {
        CharacterStatus s;
        s.Strength = strength;
        s.CharacterLayer = 8;
        return s;
    }

    LevelManager* level = nullptr;
    // Owns what level->Stage points to; the level holds a plain pointer to it.
    std::unique_ptr<StageData> stage;
};

// Chance 99 has to succeed on every draw, not on 99 of 100. With a 1 in 100 miss, 20 spawns would
// contain a regular enemy in about 18 percent of runs (1 - 0.99^20), so the test would be
// unstable.
TEST_F(EnemyControllerTest, IrregularDrawFollowsTheStageChance) {
    struct Row {
        int chance;
        bool irregular;
    };
    for (const Row row : {Row{0, false}, Row{99, true}}) {
        SetStageChance(row.chance);
        for (int i = 0; i < 20; ++i) {
            // CanBeIrregular must be set in the callback, since the draw has already happened when
            // MakeEnemy returns.
            AiFighter e = MakeEnemy({0, 0, 0}, [](AiFighter&, TestEnemy& c) { c.CanBeIrregular = true; });
            EXPECT_EQ(Ctl<EnemyController>(e).Irregular(), row.irregular) << "chance " << row.chance;
            eng::Destroy(e.root);
        }
        Step();
    }
}

TEST_F(EnemyControllerTest, NoStageMeansNoIrregularEnemy) {
    // The level holds no stage: the chance is 0, not a crash.
    for (int i = 0; i < 20; ++i) {
        // The enemy is allowed to be irregular, so the missing stage is the one thing left that
        // can prevent it.
        AiFighter e = MakeEnemy({0, 0, 0}, [](AiFighter&, TestEnemy& c) { c.CanBeIrregular = true; });
        EXPECT_FALSE(Ctl<EnemyController>(e).Irregular());
    }
}

// Two rules are checked: a box larger than the floor shrinks to the floor's size, and a box that
// sticks out is shifted back by its overhang plus 0.5. At x 18.5 a box 6 wide ends at 21.5, so it
// moves by 20 - 21.5 - 0.5 = -2 to centre 16.5 and ends at 19.5. At y -4 a box 4 high starts at
// -6, moves up by 1.5 to centre -2.5 and starts at -4.5.
TEST_F(EnemyControllerTest, PatrolBoxIsFittedToTheFloor) {
    // Floor: x -20..20, y -5..5.
    struct Row {
        const char* name;
        eng::Vector3 at, size;
        eng::Vector3 center, fitted;
    };
    const Row rows[] = {
        {"inside", {0, 0, 0}, {6, 4, 0}, {0, 0, 0}, {6, 4, 0}},
        {"too wide and tall", {0, 0, 0}, {50, 12, 0}, {0, 0, 0}, {40, 10, 0}},
        // min.x = 15 - 3 = 12 fine, max.x = 18 inside; sticks out right: 15 + 3 = 18 < 20 -> at 18.5 it does.
        {"out on the right", {18.5f, 0, 0}, {6, 4, 0}, {18.5f + (20.0f - 21.5f - 0.5f), 0, 0}, {6, 4, 0}},
        {"out at the bottom", {0, -4, 0}, {6, 4, 0}, {0, -4 + (-5.0f - -6.0f + 0.5f), 0}, {6, 4, 0}},
    };
    for (const Row& row : rows) {
        AiFighter e = MakeEnemy(row.at, [&](AiFighter&, TestEnemy& c) { c.PatrolArea.SetSize(row.size); });
        const EnemyController& c = Ctl<EnemyController>(e);
        EXPECT_NEAR(c.PatrolArea.center.x, row.center.x, 1e-4f) << row.name;
        EXPECT_NEAR(c.PatrolArea.center.y, row.center.y, 1e-4f) << row.name;
        EXPECT_EQ(c.PatrolArea.size(), row.fitted) << row.name;
        // The exclude box stays on the spawn point even when the patrol box is shifted: in the
        // right-hand case it remains at 18.5 while the patrol centre goes to 16.5.
        EXPECT_EQ(c.PatrolExcludeArea.center, row.at) << row.name;
        eng::Destroy(e.root);
        Step();
    }
}

// Shows that arrival has a tolerance: 0.015 off on both axes still attacks at once, while 0.03 off
// on x alone starts a walk. The rows place the enemy left of the target, which is why the spot
// lies at x 3 - 1 = 2.
TEST_F(EnemyControllerTest, TargetAtTheAttackSpotIsAttackedWithoutMoving) {
    // Range = MinRange and MinHeight = h / 1.5 leave no room in the draws: the spot is
    // (target.x - 1, target.y + 1 / 1.5).
    const eng::Vector3 target(3, 0, 0);
    const eng::Vector3 spot(2.0f, 1.0f / 1.5f, 0.0f);
    struct Row {
        const char* name;
        eng::Vector3 at;
        Action expected;
    };
    for (const Row& row : {Row{"on the spot", spot, Action::Attack}, Row{"0.015 off", spot + eng::Vector3(0.015f, -0.015f, 0), Action::Attack},
                           Row{"0.03 off", spot + eng::Vector3(-0.03f, 0, 0), Action::Move}}) {
        AiFighter t = MakeTarget(target);
        AiFighter e = MakeEnemy(row.at, [](AiFighter& f, TestEnemy&) {
            f.character->_data->Speed = 0.6f;  // 0.01 a frame: the approach takes a few frames
            f.ability->MinRange = 1.0f;
            f.ability->MinHeight = 1.0f / 1.5f;
        });
        auto& c = Ctl<EnemyController>(e);
        c.SetTarget(t.character);
        c.Attack();
        EXPECT_EQ(e.character->CharacterCurrentAction(), row.expected) << row.name;
        // An enemy that attacks at once keeps its own position as the goal, so the second row
        // expects 2.015 and not the ideal 2.0. A walking enemy gets the spot itself.
        EXPECT_NEAR(c.MoveTarget().x, row.expected == Action::Attack ? row.at.x : spot.x, 1e-4f) << row.name;
        eng::Destroy(t.root);
        eng::Destroy(e.root);
        Step();
    }
}

// At half speed 1.5 s of real time is only 0.75 s of game time. A wait of 1.6 s counted in scaled
// time would need 3.2 s, so being gone after 1.7 s proves that the wait ignores the time scale.
TEST_F(EnemyControllerTest, DefeatInSlowMotionWaitsRealTimeAndNeverExplodes) {
    // Must be set before MakeEnemy, which then returns a pooled copy of the configured enemy. The
    // body seen inside the callback belongs to the template, not to the fighter returned.
    pooled = true;
    // Its traits ask for the explosion; a missing bomb template would be reported.
    AiFighter e = MakeEnemy({0, 0, 0}, [](AiFighter& f, TestEnemy&) {
        f.body->AddComponent<Irregularity>()->AlwaysSelfDestructOnDead = true;
    });
    eng::Time::SetTimeScale(0.5f);
    e.character->GetDamage(1000);
    ASSERT_TRUE(Ctl<EnemyController>(e).IsDefeated());
    RunFor(1.5f);
    EXPECT_TRUE(e.root->activeSelf()) << "1.5 s of real time is not yet 1.6";
    RunFor(0.2f);
    EXPECT_FALSE(e.root->activeSelf());
    eng::Time::SetTimeScale(1.0f);
}

// Registry and combo counter are created before the enemy so that it can enlist itself when it
// spawns. The count is 1 and not 2 because the template's root is switched off before its body is
// switched on, so just the pooled copy registers.
TEST_F(EnemyControllerTest, DefeatAtFullSpeedReturnsAtOnceAndReports) {
    pooled = true;
    auto* registry = MakeObject("Registry")->AddComponent<CharacterManager>();
    auto* combo = MakeObject("Combo")->AddComponent<ComboCounter>();
    AiFighter e = MakeEnemy({0, 0, 0});
    ASSERT_EQ(registry->InvisibleEnemyList.size(), 1u);
    // Called by hand so that the defeat has an entry in the visible list to remove.
    Ctl<EnemyController>(e).OnBecameVisible();
    ASSERT_EQ(registry->VisibleEnemyList.size(), 1u);
    e.character->GetDamage(1000);
    // No Step lies between the hit and these checks: return, deregistration and kill count all
    // happen within GetDamage.
    EXPECT_FALSE(e.root->activeSelf());
    EXPECT_TRUE(registry->VisibleEnemyList.empty()) << "no arrow may point at it";
    EXPECT_TRUE(registry->InvisibleEnemyList.empty());
    EXPECT_EQ(combo->KillCounter(), 1);
}

// Without a bomb the defeat still runs its course: the enemy stays for the delay and then goes
// back to the pool, so a missing template costs the explosion but not the return.
TEST_F(EnemyControllerTest, SelfDestructWithoutBombTemplateSaysSo) {
    pooled = true;
    AiFighter e = MakeEnemy({0, 0, 0}, [](AiFighter& f, TestEnemy&) {
        f.body->AddComponent<Irregularity>()->AlwaysSelfDestructOnDead = true;
    });
    e.character->GetDamage(1000);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "EnemyController on 'Body': no bomb template for its self-destruction; nothing explodes. "
                             "Set the bomb templates on the General Object Manager."));
    EXPECT_TRUE(e.root->activeSelf());
    RunFor(1.25f);
    EXPECT_FALSE(e.root->activeSelf()) << "gone 1.2 s after the defeat";
}

// Stealth moves the body from layer 9 to layer 22, so a mask for layer 9 no longer matches it, and
// puts it back afterwards. A Step follows each switch before the controller's state is read.
TEST_F(EnemyControllerTest, StealthBlocksDamageAndInvincibleFrames) {
    AiFighter e = MakeEnemy({0, 0, 0}, [](AiFighter& f, TestEnemy& c) {
        f.body->AddComponent<Irregularity>();
        c.HitUntilKnockback = 1;
    });
    auto& c = Ctl<EnemyController>(e);
    e.body->GetComponent<Irregularity>()->SetStealthActive(true);
    Step();
    ASSERT_TRUE(c.IsStealth());
    EXPECT_EQ(e.body->layer, 22);
    const int before = e.character->CurrentHealth;
    c.OnGetDamage(Attacker(50), 1.0f, 10.0f, Dir::Right);
    EXPECT_EQ(e.character->CurrentHealth, before);
    // The hit above was blocked altogether, so the knockback is requested directly. It still plays
    // in stealth but grants no invincible frames.
    c.KnockbackCharacter(10.0f, Dir::Right);
    EXPECT_EQ(e.character->CharacterCurrentAction(), Action::Knockback);
    EXPECT_FALSE(c.InInvincibleFrames());

    e.body->GetComponent<Irregularity>()->SetStealthActive(false);
    Step();
    EXPECT_FALSE(c.IsStealth());
    EXPECT_EQ(e.body->layer, 9);
}

// With HitUntilKnockback at 3, hits 1 and 2 just make the enemy blink and hit 3 ends the charge
// and the attack. Strength 1 and force 0 keep damage and push out of the way, so the hit count
// decides.
TEST_F(EnemyControllerTest, EveryNthHitCancelsTheCharge) {
    AiFighter t = MakeTarget({1.5f, 0, 0});
    AiFighter e = MakeEnemy({0, 0, 0}, [](AiFighter& f, TestEnemy& c) {
        // With this flag and a range of 5 against a target 1.5 away, Attack() starts the charge at
        // once instead of walking first.
        f.ability->UseFromAnywhere = true;
        f.ability->ChargeableAbility = true;
        f.ability->Range = 5.0f;
        c.HitUntilKnockback = 3;
        c.ChargeTimeMultiplier = 100.0f;  // the charge lasts long enough to be hit
    });
    auto& c = Ctl<EnemyController>(e);
    c.SetTarget(t.character);
    c.Attack();
    ASSERT_TRUE(c.ChargingAbility.running());
    Step();
    for (int hit = 1; hit <= 2; ++hit) {
        c.OnGetDamage(Attacker(1), 1.0f, 0.0f, Dir::Right);
        EXPECT_TRUE(c.ChargingAbility.running()) << "hit " << hit;
        EXPECT_TRUE(c.IsBlinking()) << "hit " << hit;
    }
    c.OnGetDamage(Attacker(1), 1.0f, 0.0f, Dir::Right);
    EXPECT_FALSE(c.ChargingAbility.running());
    EXPECT_FALSE(c.IsAttacking());
}

TEST_F(EnemyControllerTest, ChargeGivesUpWhenThePermitGoes) {
    AiFighter t = MakeTarget({1.5f, 0, 0});
    AiFighter e = MakeEnemy({0, 0, 0}, [](AiFighter& f, TestEnemy& c) {
        f.ability->UseFromAnywhere = true;
        f.ability->ChargeableAbility = true;
        f.ability->Range = 5.0f;
        c.ChargeTimeMultiplier = 100.0f;
    });
    auto& c = Ctl<EnemyController>(e);
    Step();
    c.SetTarget(t.character);
    c.Attack();
    Step();
    ASSERT_TRUE(c.ChargingAbility.running());
    // The order matters: the flag is cleared, FixedUpdate passes the loss on to the controller,
    // and the Step lets the running charge notice it and end.
    c.ControlPermited = false;
    c.FixedUpdate();  // the base withdraws the permit
    Step();
    EXPECT_FALSE(c.ChargingAbility.running());
    EXPECT_FALSE(c.IsAttacking());
    // The goal is put back on the enemy's own position, so nothing is left to walk to once the
    // attack is dropped.
    EXPECT_EQ(c.MoveTarget(), e.body->transform().position());
}

TEST_F(EnemyControllerTest, LeftOverSlotsStillCountInTheSearch) {
    // First search: two fighters inside the box fill slots 0 and 1.
    AiFighter a = MakeTarget({2, 0, 0}, 100, "A");
    AiFighter b = MakeTarget({-2, 0, 0}, 100, "B");
    AiFighter e = MakeEnemy({0, 0, 0}, [](AiFighter&, TestEnemy& c) { c.StayInPlace = true; });
    auto& c = Ctl<EnemyController>(e);
    // The 6 by 4 box covers x -3 to 3, so fighters at 2 and -2 are found, and at 15 and -15 they
    // are outside.
    c.CheckTargetInPatrolArea();
    ASSERT_TRUE(c.Slots()[0]);
    ASSERT_TRUE(c.Slots()[1]);
    c.RemoveTarget(true, false);  // combat ends; the slots keep what they hold
    // Both walk far off; a plain prop on the player layer is all the box now holds.
    a.root->transform().SetPosition({15, 0, 0});
    b.root->transform().SetPosition({-15, 0, 0});
    auto* prop = MakeObject("Prop");
    prop->layer = 8;
    prop->AddComponent<eng::BoxCollider2D>()->isTrigger = true;
    // This search finds one collider and overwrites slot 0 alone. The prop has no Character, so
    // combat can start only through B, which is still in slot 1.
    c.CheckTargetInPatrolArea();
    EXPECT_EQ(c.Slots()[0].get(), prop->GetComponent<eng::BoxCollider2D>());
    EXPECT_TRUE(c.CombatMode()) << "slot 1 still held B from the first search";
}

TEST_F(EnemyControllerTest, NegativeJitterNeverStepsBackwards) {
    // (1 - 1.75) * 0.02 would be -0.015, which is held at 0; (1 + 0.5) * 0.02 gives 0.03.
    EXPECT_EQ(EnemyController::StepLength(1.0f, -1.75f, 0.02f), 0.0f);
    EXPECT_FLOAT_EQ(EnemyController::StepLength(1.0f, 0.5f, 0.02f), 0.03f);

    AiFighter e = MakeEnemy({0, 0, 0}, [](AiFighter& f, TestEnemy&) { f.character->_data->Speed = 1.0f; });
    auto& c = *e.body->GetComponent<TestEnemy>();
    c.SetJitter(-1.75f, -1.75f);
    Step();
    for (int i = 0; i < 30; ++i) {
        // Set again in every round, because the controller's own update during Step may choose
        // another goal. With the goal far to the right, a smaller x would mean a step backwards.
        c.SetMoveTarget({10, 0, 0});
        const float x0 = e.body->transform().position().x;
        c.MoveCharacter();
        EXPECT_GE(e.body->transform().position().x, x0);
        Step();
    }
}

ENG_REGISTER(TestEnemy, EnemyController)

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// A scene without a walkable floor: nothing to fit into or stay inside.
class EnemyWithoutFloorTest : public EnemyFixture {};

// Without a floor the box still moves to the spawn point but keeps its size, and the goal is not
// clamped to any area.
TEST_F(EnemyWithoutFloorTest, KeepsItsBoxAndWalksFreely) {
    AiFighter e = MakeAi<TestEnemy>({30, 0, 0}, CharacterTypes::Enemy, 9, [](AiFighter&, TestEnemy& c) {
        c.PatrolArea = eng::Bounds({0, 0, 0}, {6, 4, 0});
    });
    auto& c = *e.body->GetComponent<TestEnemy>();
    EXPECT_EQ(c.PatrolArea.size(), eng::Vector3(6, 4, 0));
    EXPECT_EQ(c.PatrolArea.center, eng::Vector3(30, 0, 0));
    // A negative addition could cut the step to 0, and this test needs to see movement.
    c.SetJitter(0.0f, 0.0f);
    Step();
    c.SetMoveTarget({31, 0, 0});
    c.MoveCharacter();
    EXPECT_GT(e.body->transform().position().x, 30.0f) << "not pinned to a zero box at the origin";
    EXPECT_EQ(c.MoveTarget(), eng::Vector3(31, 0, 0));
}

}  // namespace
}  // namespace game::testing
