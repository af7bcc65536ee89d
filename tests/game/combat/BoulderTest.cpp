/*
 * Covers rolling boulders and the two spawners that release hazards over time. A boulder is a root
 * object with the rolling part on a child: the child holds the behaviour and the collider, while
 * movement and pooling apply to the root, so the tests go back and forth between them. A boulder
 * starts rolling after MoveBoulder(true), usually preceded by SetDirection. The spawner tests
 * count frames up to a release and then inspect what exists in the scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "game/combat/Boulder.h"
#include "game/combat/BoulderSpawner.h"
#include "game/combat/GolemIceSpawner.h"
#include "game/stages/LevelManager.h"
#include "tests/game/StateOnlyLevel.h"
#include "tests/game/combat/ProjectileFixture.h"

namespace game::testing {
namespace {

// Eighths of a second add up exactly, which the one-frame boundary checks below depend on.
constexpr float kFrame = 0.125f;
using Force = DamageArea::ForceDirection;

class BoulderTest : public ProjectileFixture {
protected:
    // A boulder root with the rolling part on a 1 x 1 trigger child.
    eng::GameObject* BoulderTemplate(int strength = 20, bool byLevel = true) {
        // The captures are by reference, and the values go into the template itself, so every
        // boulder spawned from it starts with them. The part is attached without keeping its world
        // position, so it sits on the root.
        return MakeTemplate("Boulder", [&](eng::GameObject& root) {
            eng::GameObject* part = MakeObject("Rock");
            part->transform().SetParent(&root.transform(), false);
            AddBox(*part, {1.0f, 1.0f});
            auto* b = part->AddComponent<Boulder>();
            b->TargetLayer = kEnemyMask;
            b->BoulderStatus.Strength = strength;
            b->StatusByLevel = byLevel;
            b->SkillValue = 2.0f;
            b->KnockbackForce = 4.0f;
        });
    }
    // Without a template argument each call builds a new one, and therefore a separate pool. Tests
    // about reuse must make their own template and pass it to both spawns. The result is the
    // rolling child, not the root.
    Boulder* SpawnBoulder(const eng::Vector3& at, eng::GameObject* t = nullptr) {
        eng::GameObject* root = eng::Pool::Spawn(t ? *t : *BoulderTemplate(), at);
        return root->GetComponentInChildren<Boulder>();
    }
};

TEST_F(BoulderTest, ADefaultBoulderRollsThreeSecondsToTheLeftAndGoesHome) {
    Boulder* boulder = SpawnBoulder({10, 0, 0});
    eng::GameObject& root = boulder->transform().parent()->gameObject();
    boulder->SetDirection(Force::Left);
    boulder->MoveBoulder(true);
    // At one unit per second, 2.875 s takes the root from 10 to 7.125. The last frame completes 3
    // s at 7.0 and sends it home.
    RunFor(2.875f, kFrame);
    EXPECT_FLOAT_EQ(root.transform().position().x, 7.125f);
    EXPECT_TRUE(eng::Pool::IsSpawned(&root));
    Step(kFrame);
    EXPECT_FLOAT_EQ(root.transform().position().x, 7.0f);
    EXPECT_TRUE(eng::Pool::IsPooled(&root));
}

TEST_F(BoulderTest, ABoulderStandsStillInSlowMotion) {
    Boulder* boulder = SpawnBoulder({10, 0, 0});
    eng::Transform& root = *boulder->transform().parent();
    boulder->SetDirection(Force::Left);
    boulder->MoveBoulder(true);
    eng::Time::SetTimeScale(0.3f);
    // Twenty seconds are far more than the three second life, so still being spawned shows that
    // slow motion pauses the lifetime as well as the movement.
    RunFor(20.0f, kFrame);
    EXPECT_FLOAT_EQ(root.position().x, 10.0f);
    EXPECT_TRUE(eng::Pool::IsSpawned(&root.gameObject()));
    eng::Time::SetTimeScale(1.0f);
    RunFor(3.0f, kFrame);  // its full life still to go
    EXPECT_TRUE(eng::Pool::IsPooled(&root.gameObject()));
}

TEST_F(BoulderTest, ABoulderStartedWithoutADirectionCallRollsFromWhereItStands) {
    eng::GameObject* t = BoulderTemplate();
    // The direction is written on the template before spawning, so the copy starts with it and no
    // SetDirection call is involved.
    t->GetComponentInChildren<Boulder>(true)->ForceDirection = Force::Right;
    Boulder* boulder = SpawnBoulder({2, 1, 0}, t);
    boulder->MoveBoulder(true);
    // The target lies three units ahead in the rolling direction: from x = 2 to the right gives 5,
    // with y unchanged.
    EXPECT_EQ(boulder->TargetPos(), eng::Vector3(5, 1, 0));
    RunFor(1.0f, kFrame);
    EXPECT_FLOAT_EQ(boulder->transform().parent()->position().x, 3.0f);
    EXPECT_FLOAT_EQ(boulder->transform().parent()->position().y, 1.0f);
}

TEST_F(BoulderTest, FeetJustInFrontAreHitAtOnceFeetFurtherAreHeldUntilTheyReachTheLine) {
    auto rollOver = [&] {
        Boulder* boulder = SpawnBoulder({0, 0, 0});
        boulder->BoulderSpeed = 0.0f;  // it stays on the fighter
        boulder->SetDirection(Force::Left);
        boulder->MoveBoulder(true);
        return boulder;
    };
    // The boulder's line is at y = 0. Feet at -0.1 are close enough to be hit at once, while feet
    // at -0.5 are held back.
    Body near = MakeBody("Near", kEnemyLayer, 0.0f, -0.1f);
    Boulder* first = rollOver();
    Step(kFrame);
    // The numbers come from the template: strength 20, skill value 2 and force 4, with direction 0
    // for Left.
    EXPECT_EQ(near.probe->calls, (std::vector<std::string>{"damage s20 v2.000000 f4 d0", "knockback f4 d0"}));
    EXPECT_FALSE(first->ColliderEnabled());
    // The first boulder and its victim are cleared away so that neither takes part in the second
    // half.
    eng::Pool::Despawn(&first->transform().parent()->gameObject());
    near.root->transform().SetPosition({50.0f, 0.0f, 0.0f});

    Body far = MakeBody("Far", kEnemyLayer, 0.0f, -0.5f);
    rollOver();
    RunFor(1.0f, kFrame);
    EXPECT_TRUE(far.probe->calls.empty());
    far.root->transform().SetPosition({0.0f, 0.0f, 0.0f});  // onto the line, still touching
    Step(kFrame);
    EXPECT_EQ(far.probe->calls.size(), 2u);
}

TEST_F(BoulderTest, AFighterStillTouchingIsHitAgainWhenTheColliderComesBack) {
    Body enemy = MakeBody("Enemy", kEnemyLayer, 0.0f, 0.0f);
    Boulder* boulder = SpawnBoulder({0, 0, 0});
    boulder->BoulderSpeed = 0.0f;
    boulder->SetDirection(Force::Left);
    boulder->MoveBoulder(true);
    // The first hit adds two calls and switches the collider off. The 0.5 s that follow cover the
    // pause and the return, so contact that never ended gives a second pair.
    RunFor(0.25f, kFrame);
    EXPECT_EQ(enemy.probe->calls.size(), 2u);
    RunFor(0.5f, kFrame);  // off 0.5 s, then on again
    EXPECT_EQ(enemy.probe->calls.size(), 4u);
}

TEST_F(BoulderTest, TheBouldersStrengthFollowsTheStageLevelOncePerObject) {
    // The level must exist before the spawns, since strength is scaled by it: 20 at stage level 3
    // becomes 60, while a boulder with StatusByLevel off keeps 20.
    MakeStateOnlyLevel(log)->StageLevel = 3;
    EXPECT_EQ(SpawnBoulder({0, 0, 0}, BoulderTemplate(20, true))->BoulderStatus.Strength, 60);
    EXPECT_EQ(SpawnBoulder({0, 0, 0}, BoulderTemplate(20, false))->BoulderStatus.Strength, 20);
    eng::GameObject* t = BoulderTemplate(20, true);
    Boulder* once = SpawnBoulder({0, 0, 0}, t);
    eng::Pool::Despawn(&once->transform().parent()->gameObject());
    // Scaling the reused boulder a second time would give 60 x 3 = 180.
    EXPECT_EQ(SpawnBoulder({0, 0, 0}, t)->BoulderStatus.Strength, 60);  // reused, not multiplied again
}

TEST_F(BoulderTest, TheSpawnerReleasesBatchesFromTheMiddleOfItsBoxRollingLeft) {
    eng::GameObject* spawnerObject = MakeObject("Spawner");
    // The spawner stays inactive while it is set up, because activation is when it takes over the
    // box; prefab and shape must be in place by then.
    spawnerObject->SetActive(false);
    auto* spawner = spawnerObject->AddComponent<BoulderSpawner>();
    spawner->BoulderPrefab = BoulderTemplate();
    spawner->SpawnerShape = eng::Bounds({5, 5, 0}, {8, 4, 0});
    spawnerObject->SetActive(true);  // the box moves onto the spawner at (0, 0)
    // The batch delay counts from the frame the interval is reached: 2 + 0.5 - one frame.
    RunFor(2.25f, kFrame);
    // Eighteen frames make 2.25 s, and the nineteenth reaches the 2.375 s at which the first
    // boulder appears. The second follows 0.5 s later.
    EXPECT_EQ(spawner->SpawnCounter(), 0);
    Step(kFrame);
    ASSERT_EQ(spawner->SpawnCounter(), 1);
    RunFor(0.5f, kFrame);
    EXPECT_EQ(spawner->SpawnCounter(), 2);
    Step(kFrame);  // the batch closes on the frame after its last boulder
    EXPECT_EQ(spawner->SpawnCounter(), 0);
    for (int batch = 0; batch < 4; ++batch) RunFor(3.0f, kFrame);
    auto boulders = eng::FindObjectsOfType<Boulder>();
    ASSERT_FALSE(boulders.empty());
    for (Boulder* b : boulders) {
        EXPECT_EQ(b->ForceDirection, Force::Left);
        EXPECT_TRUE(b->Moving());
        // The target is three units left of the start, so adding three recovers where the boulder
        // was released. The 8 x 4 box reaches 4 and 2 from its centre, and the limits of 2 and 1
        // are half of that.
        const eng::Vector3 start = b->TargetPos() + eng::Vector3(3.0f, 0.0f, 0.0f);
        EXPECT_LE(std::abs(start.x), 2.0f);
        EXPECT_LE(std::abs(start.y), 1.0f);
    }
}

TEST_F(BoulderTest, TheIceSpawnerDropsATrapAtOnceThenEveryTwoSecondsWhileMoving) {
    eng::GameObject* trap = MakeTemplate("Trap", [](eng::GameObject& o) { AddBox(o, {1.0f, 1.0f}); });
    eng::GameObject* mark = MakeObject("Mark");
    mark->transform().SetPosition({3, 1, 0});
    auto* golem = MakeObject("Golem")->AddComponent<GolemIceSpawner>();
    golem->TrapPrefab = trap;
    golem->SpawnTransform = &mark->transform();
    // Traps are counted by their box colliders, which works because neither the golem nor the mark
    // has one. The count of 0 before the start confirms that the template is not included.
    auto count = [] { return static_cast<int>(eng::FindObjectsOfType<eng::BoxCollider2D>().size()); };
    RunFor(1.0f, kFrame);
    EXPECT_EQ(count(), 0);
    golem->ChangeState(true);
    Step(kFrame);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(eng::FindObjectsOfType<eng::BoxCollider2D>()[0]->transform().position(), eng::Vector3(3, 1, 0));
    // Fifteen frames fall one short of two seconds, so the count must still be 1.
    RunFor(1.875f, kFrame);
    EXPECT_EQ(count(), 1);
    Step(kFrame);  // 2 s after the first
    EXPECT_EQ(count(), 2);
    golem->ChangeState(false);
    // Five seconds would allow at least two more drops if the spawner were still running.
    RunFor(5.0f, kFrame);
    EXPECT_EQ(count(), 2);
}

}  // namespace
}  // namespace game::testing
