/*
 * Puts a boss on a small floor and checks when its ultimate is ready, how it chooses targets and
 * abilities, what makes it drop an attack or a charge, and what happens after its defeat. The
 * fixture prepares a level and a floor first, and MakeBoss then adds a boss with a short-range
 * ability and, on request, an ultimate. Some tests let the boss decide for itself during Step;
 * others set the ability and target by hand and call Attack, so that one decision can be looked at
 * alone.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/tween/Tweening.h"
#include "game/characters/BossController.h"
#include "game/characters/Clone.h"
#include "game/combat/UltimateAbility.h"
#include "game/stages/GeneralObjectManager.h"
#include "game/stages/LevelManager.h"
#include "tests/game/StateOnlyLevel.h"
#include "tests/game/characters/EnemyFixture.h"

namespace game::testing {
namespace {

using Action = CharacterStates::ActionState;
// A mask has one bit for each layer, so this one selects layer 8 alone. The prop in the candidates
// test is found because it sits on that layer.
constexpr int kPlayerMask = 1 << 8;

class BossControllerTest : public EnemyFixture {
protected:
    BossControllerTest() {
        level = MakeStateOnlyLevel(log);
        // This must be set before a fighter is made: one that appears before the battle is ready
        // gets no control permit and would not act.
        level->BattleReady = true;
        MakeFloor(eng::Bounds({0, 0, 0}, {40, 10, 0}));
    }

    // Makes a boss whose ability has Range and MinRange both at 1. The callback configure runs
    // after all defaults, including the optional ultimate, so a test can change any of them.
    AiFighter MakeBoss(const eng::Vector3& at, bool withUltimate,
                       const std::function<void(AiFighter&, BossController&)>& configure = {}, int maxHealth = 100) {
        return MakeAi<BossController>(at, CharacterTypes::Boss, 9, [&](AiFighter& f, BossController& b) {
            b.TargetLayerMask = kPlayerMask;
            b.PatrolArea = eng::Bounds({0, 0, 0}, {8, 4, 0});
            b.UltimateCooldown = 10.0f;
            f.ability->TargetLayerMask = kPlayerMask;
            f.ability->Range = 1.0f;
            f.ability->MinRange = 1.0f;
            if (withUltimate) {
                auto* ultimate = f.body->AddComponent<UltimateAbility>();
                ultimate->TargetLayerMask = kPlayerMask;
                // Usable from anywhere and with a range of 50 on a floor 40 wide, the ultimate is
                // never held back by distance.
                ultimate->UseFromAnywhere = true;
                ultimate->Range = 50.0f;
                f.handle->AbilityDataList.push_back(AbilityData{ultimate, 1});
            }
            if (configure) configure(f, b);
        }, maxHealth, "Boss");
    }

    LevelManager* level = nullptr;
};

TEST_F(BossControllerTest, UltimateThresholdRoundsHalfToEven) {
    // 50 % of 33 is 16.5, which rounds to 16: health 17 is still above the threshold.
    AiFighter b = MakeBoss({0, 0, 0}, true, [](AiFighter&, BossController& c) { c.HPUltimateThreshold = 50; }, 33);
    auto& boss = Ctl<BossController>(b);
    Step();  // the timer starts at the cool-down and must pass it
    struct Row {
        int health;
        bool ready;
    };
    // Only the health changes between the rows. Rounding 16.5 up would give 17 and make the second
    // row ready, and the third shows that health equal to the threshold is enough.
    for (const Row row : {Row{33, false}, Row{17, false}, Row{16, true}, Row{1, true}}) {
        b.character->CurrentHealth = row.health;
        EXPECT_EQ(boss.UltimateReady(), row.ready) << "health " << row.health;
    }
}

TEST_F(BossControllerTest, UltimateWaitsForItsCoolDownAndTheLock) {
    AiFighter b = MakeBoss({0, 0, 0}, true);
    auto& boss = Ctl<BossController>(b);
    // Health 10 of 100 is well below the threshold, so from here on only the timer and the lock
    // decide.
    b.character->CurrentHealth = 10;
    EXPECT_FALSE(boss.UltimateReady()) << "the timer equals the cool-down; it must exceed it";
    Step();
    EXPECT_TRUE(boss.UltimateReady());

    level->LockUltimate = true;
    EXPECT_FALSE(boss.UltimateReady());
    level->LockUltimate = false;

    // The ultimate is made the current ability first, as it would be just after its use, and the
    // reset then puts the timer at 0.
    b.handle->CurrentAbility = b.handle->UltimateAbility;
    boss.ResetUltimate();
    EXPECT_EQ(boss.UltimateTimer(), 0.0f);
    // After 9.9 s the timer is still below the cool-down of 10; another 0.2 s brings it to 10.1
    // and past it.
    RunFor(9.9f);
    EXPECT_FALSE(boss.UltimateReady());
    RunFor(0.2f);
    EXPECT_TRUE(boss.UltimateReady());
}

TEST_F(BossControllerTest, BossWithoutUltimateNeverHasOneReady) {
    AiFighter b = MakeBoss({0, 0, 0}, false);
    auto& boss = Ctl<BossController>(b);
    // Health and cool-down would both allow an ultimate, so the missing ability is the only thing
    // in the way.
    b.character->CurrentHealth = 1;
    RunFor(0.1f);
    EXPECT_FALSE(boss.UltimateReady());
}

TEST_F(BossControllerTest, LowHealthBossPicksItsUltimateAtTheNextDecision) {
    struct Row {
        int health;
        bool ultimate;
    };
    // Both bosses have the same timer and target. Of the two health values only 70 lies within the
    // default threshold, so it alone leads to the ultimate.
    for (const Row row : {Row{100, false}, Row{70, true}}) {
        AiFighter t = MakeTarget({2, 0, 0});
        AiFighter b = MakeBoss({0, 0, 0}, true);
        b.character->CurrentHealth = row.health;
        Step();
        const Ability* picked = b.handle->CurrentAbility.get();
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(picked == b.handle->UltimateAbility.get(), row.ultimate) << "health " << row.health;
        EXPECT_EQ(Ctl<BossController>(b).MainTarget(), t.character);
        // Both fighters must be gone before the next pass, or the new boss could find the old
        // target. The step after the calls lets the removal take effect.
        eng::Destroy(t.root);
        eng::Destroy(b.root);
        Step();
    }
}

TEST_F(BossControllerTest, TargetLeavingRangeDuringTheApproachSkipsTheAttack) {
    for (const bool skip : {true, false}) {
        AiFighter t = MakeTarget({1.5f, 0, 0});
        AiFighter b = MakeBoss({0, 0, 0}, false, [&](AiFighter& f, BossController& c) {
            c.EnableSkipAbility = skip;
            f.ability->Range = 2.0f;
            // The speed goes into the asset data, since the fighter's stats are built from there.
            // At 0.6 a second the boss is still on its way when the target leaves.
            f.character->_data->Speed = 0.6f;
        });
        auto& boss = Ctl<BossController>(b);
        // The target is within reach; the boss walks to a spot 1 to 2 from it, 0.01 a frame.
        b.handle->CurrentAbility = b.ability;
        boss.SetTarget(t.character);
        boss.Attack();
        ASSERT_TRUE(boss.IsAttacking());
        ASSERT_EQ(b.character->CharacterCurrentAction(), Action::Move);
        t.root->transform().SetPosition({6, 0, 0});  // dashes off, 6 > Range 2
        Step();
        // One frame after the target has left, a boss that may skip has dropped both attack and
        // target. Without that option it keeps both and goes on walking.
        EXPECT_EQ(boss.IsAttacking(), !skip) << "skip " << skip;
        EXPECT_EQ(boss.Target() == nullptr, skip) << "skip " << skip;
        eng::Destroy(t.root);
        eng::Destroy(b.root);
        Step();
    }
}

TEST_F(BossControllerTest, ChargeGivesUpWhenThePermitGoes) {
    AiFighter t = MakeTarget({1.5f, 0, 0});
    AiFighter b = MakeBoss({0, 0, 0}, false, [](AiFighter& f, BossController& c) {
        f.ability->UseFromAnywhere = true;
        f.ability->ChargeableAbility = true;
        f.ability->Range = 5.0f;
        // The long charge time makes sure that the charge cannot simply finish within the few
        // frames of this test.
        c.ChargeTimeMultiplier = 100.0f;
    });
    auto& boss = Ctl<BossController>(b);
    b.handle->CurrentAbility = b.ability;
    boss.SetTarget(t.character);
    boss.Attack();
    Step();
    ASSERT_TRUE(boss.ChargingAbility.running());
    boss.ControlPermited = false;
    // Called by hand so that the lost permit is handled before the next step resumes the charge.
    boss.FixedUpdate();  // the base withdraws the permit
    Step();
    EXPECT_FALSE(boss.ChargingAbility.running());
    EXPECT_FALSE(boss.IsAttacking());
    // The move target falls back to the boss's own position, so it does not walk on after giving
    // up.
    EXPECT_EQ(boss.MoveTarget(), b.body->transform().position());
}

TEST_F(BossControllerTest, CandidatesComeOnlyFromActiveFighters) {
    AiFighter first = MakeTarget({2, 0, 0}, 100, "First");
    AiFighter a = MakeTarget({-2, 0, 0}, 100, "A");
    AiFighter b = MakeBoss({0, 0, 0}, false, [](AiFighter&, BossController& c) { c.StayInPlace = true; });
    auto& boss = Ctl<BossController>(b);
    // The first search puts First into slot 0 and A into slot 1. The slots are kept between
    // searches, and the rest of the test depends on that.
    boss.CheckTargetInPatrolArea();
    ASSERT_EQ(boss.MainTarget(), first.character);
    boss.RemoveTarget(true, false);
    ASSERT_EQ(boss.MainTarget(), nullptr);
    // First walks off and A leaves the scene; a prop without fighter data takes slot 0,
    // so slot 1 still holds A from the first search.
    first.root->transform().SetPosition({15, 0, 0});
    a.root->SetActive(false);
    auto* prop = MakeObject("Prop");
    prop->layer = 8;
    prop->AddComponent<eng::BoxCollider2D>()->isTrigger = true;
    // The area reaches only 4 to either side of the origin, so First at x = 15 lies outside and
    // the prop is the one new find.
    boss.PatrolArea.center = {0, 0, 0};
    boss.PatrolArea.SetSize({8, 4, 0});
    boss.CheckTargetInPatrolArea();
    EXPECT_TRUE(boss.CombatMode()) << "the left-over slot still counts";
    EXPECT_EQ(boss.MainTarget(), nullptr) << "but the inactive A is no candidate";
}

TEST_F(BossControllerTest, DefeatShowsTheParticleLaterAndDestroysTheRoot) {
    auto* objects = MakeObject("Objects")->AddComponent<GeneralObjectManager>();
    auto* particle = MakeObject("Vanish");
    particle->AddComponent<Clone>();  // a marker to count the spawned particles by
    particle->SetActive(false);
    objects->SpawnParticle = particle;
    for (const bool disableEarly : {false, true}) {
        AiFighter b = MakeBoss({0, 0, 0}, false);
        eng::Ref<eng::GameObject> root = b.root;
        // A hit of 1000 on 100 health defeats the boss within the call, so the tween already runs
        // before the next frame.
        b.character->GetDamage(1000);
        auto& boss = Ctl<BossController>(b);
        ASSERT_TRUE(boss.IsDefeated());
        const int id = boss.ParticleTweenId();
        ASSERT_TRUE(eng::tween::IsTweening(id));
        // Particles left over from the first pass are counted here and subtracted later.
        const size_t before = eng::FindObjectsOfType<Clone>().size();
        RunFor(1.0f);
        if (disableEarly) {
            // Disabling the root cancels the particle but not the removal: the root must still be
            // gone at the end of this pass.
            b.root->SetActive(false);
            EXPECT_FALSE(eng::tween::IsTweening(id));
        }
        // This makes 1.48 s since the defeat, just before the root goes, so the particle has to
        // appear earlier than that. The 0.1 s further down passes the 1.5 s mark.
        RunFor(0.48f);
        const size_t spawned = eng::FindObjectsOfType<Clone>().size() - before;
        EXPECT_EQ(spawned, disableEarly ? 0u : 1u) << "disabled early " << disableEarly;
        RunFor(0.1f);
        EXPECT_FALSE(root) << "destroyed 1.5 s after the defeat";
    }
}

}  // namespace
}  // namespace game::testing
