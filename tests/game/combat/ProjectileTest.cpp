/*
 * Follows projectiles from launch to their return to the pool: flying shots, beams, strikes in
 * place, falling strikes and the two kinds that leave a bomb. Spawn builds a template, takes a
 * copy from the pool and binds its damage area to the knight's ability; only then may Launch send
 * it off. Hits are read from the probes on the bodies, and the end of a life from the pool state.
 * A launch makes the first move itself, so a flight of n moves takes n - 1 further frames.
 */
#include <gtest/gtest.h>

#include "engine/anim/SpriteRenderer.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/Character.h"
#include "game/combat/Ability.h"
#include "game/combat/AreaEffector.h"
#include "game/combat/Bomb.h"
#include "game/combat/BombProjectile.h"
#include "game/combat/BombRainProjectile.h"
#include "game/combat/ExtendableProjectile.h"
#include "game/combat/ImmoveableProjectile.h"
#include "game/combat/Projectile.h"
#include "game/combat/RainProjectile.h"
#include "game/stages/GeneralObjectManager.h"
#include "tests/game/combat/ProjectileFixture.h"

namespace game::testing {
namespace {

constexpr float kFrame = 0.125f;
using Dir = ProjectileBase::ProjectDirection;

class ProjectileTest : public ProjectileFixture {
protected:
    ProjectileTest() {
        // Far to the left of the flights below, and on a layer that the launches do not target.
        knight = MakeBody("Knight", kPlayerLayer, -20.0f);
        ability = knight.body->AddComponent<Ability>();
        // These two values come back in the recorded hits as v2.000000 and f5.
        ability->SkillValue = 2.0f;
        ability->KnockbackForce = 5.0f;
        Step(kFrame);  // the launches below move by this frame's time
    }
    // A projectile of kind T from a template with a volume and a 1 x 1 trigger, at (x, y).
    template <class T, class F>
    T* Spawn(F configure, float x = 0.0f, float y = 0.0f) {
        eng::GameObject* t = MakeTemplate("Bullet", [&](eng::GameObject& o) {
            AddBox(o, {1.0f, 1.0f});
            o.AddComponent<DamageArea>();
            configure(*o.AddComponent<T>());
        });
        // Kept for the test that spawns a second time from the same template.
        lastTemplate = t;
        eng::GameObject* spawned = eng::Pool::Spawn(*t, {x, y, 0.0f});
        // The empty status is the attacker's, which is why hits are recorded with strength 0.
        spawned->GetComponent<DamageArea>()->InitializeDamageArea(*ability, CharacterStatus{});
        return spawned->GetComponent<T>();
    }
    ProjectileData Data(float range) {
        ProjectileData d;
        d.Owner = knight.body->GetComponent<Character>();
        d.Range = range;
        return d;
    }
    // Fixes the arguments these tests do not vary: the knight as owner, no statuses and the enemy
    // mask as target.
    void Launch(ProjectileBase& p, float range, Dir dir) {
        p.LaunchProjectile(Data(range), false, {}, false, kEnemyMask, dir);
    }
    void MakeBombManager() {
        bombTemplate = MakeTemplate("Bomb", [](eng::GameObject& o) {
            AddBox(o, {1.0f, 1.0f});
            // Deliberately not the enemy mask, so a bomb that ends up with that mask must have
            // received it from its projectile.
            o.AddComponent<Bomb>()->TargetLayer = 1 << 3;
        });
        auto* objects = MakeObject("Objects")->AddComponent<GeneralObjectManager>();
        objects->BombPrefab = bombTemplate;
    }

    Body knight;
    Ability* ability = nullptr;
    eng::GameObject* bombTemplate = nullptr;
    eng::GameObject* lastTemplate = nullptr;
};

TEST_F(ProjectileTest, ABulletOfRangeSixAndLifeTwoArrivesEarlyAndStopsAtItsTarget) {
    auto* bullet = Spawn<Projectile>([](Projectile& p) { p.Lifespan = 2.0f; });
    Launch(*bullet, 6.0f, Dir::Right);
    // The speed is range over lifespan, 6 / 2 = 3 units/s; acceleration shortens the trip but
    // leaves the lifespan as it was set.
    EXPECT_FLOAT_EQ(bullet->CurrentLifespan(), 2.0f);
    EXPECT_TRUE(bullet->ColliderEnabled());
    EXPECT_EQ(bullet->DamageAreaComponent()->GetForceDirection(), DamageArea::ForceDirection::Right);
    // From 3 units/s, 1 more per second: 13 moves of 0.125 s cover 6.09, so the 13th lands
    // on x = 6 with 0.375 s of life left; the check one frame later stops it.
    RunFor(12 * kFrame, kFrame);
    EXPECT_FLOAT_EQ(bullet->transform().position().x, 6.0f);
    EXPECT_TRUE(eng::Pool::IsSpawned(&bullet->gameObject()));
    Step(kFrame);
    EXPECT_TRUE(eng::Pool::IsPooled(&bullet->gameObject()));  // no particles: home at the stop
}

TEST_F(ProjectileTest, AZoneCarriedByAProjectileActsOnTheLaunchsTargets) {
    auto* bullet = Spawn<Projectile>([&](Projectile& p) {
        p.Lifespan = 1.0f;
        eng::GameObject* zone = MakeObject("Zone");
        // Parented under the template, so the spawned copy has a zone of its own.
        zone->transform().SetParent(&p.transform(), false);
        AddBox(*zone, {1.0f, 1.0f});
        zone->AddComponent<AreaEffector>();
    });
    Launch(*bullet, 2.0f, Dir::Right);
    // The zone was given no mask; the launch passes its own down to the child.
    EXPECT_EQ(bullet->GetComponentInChildren<AreaEffector>()->TargetLayer, kEnemyMask);
    EXPECT_EQ(bullet->OwnerLayer, knight.body->GetComponent<Character>()->CharacterStatusNormal.CharacterLayer);
}

TEST_F(ProjectileTest, ALeftShotMirrorsTheSpriteAndFliesLeft) {
    auto* bullet = Spawn<Projectile>([](Projectile& p) {
        p.Lifespan = 1.0f;
        p.Acceleration = 0.0f;
        p.gameObject().AddComponent<eng::SpriteRenderer>();
    });
    Launch(*bullet, 2.0f, Dir::Left);
    // Flipping the sprite shows the direction without touching the object's transform.
    EXPECT_TRUE(bullet->GetComponent<eng::SpriteRenderer>()->flipX);
    EXPECT_EQ(bullet->DamageAreaComponent()->GetForceDirection(), DamageArea::ForceDirection::Left);
    // 2 units in 1 s is 0.25 per frame; the launch and seven frames make 8 x 0.25 = 2.
    RunFor(7 * kFrame, kFrame);  // 8 moves of 0.25
    EXPECT_FLOAT_EQ(bullet->transform().position().x, -2.0f);
}

TEST_F(ProjectileTest, ARandomShotTakesItsLifeFromTheDistanceToItsPoint) {
    struct Row {
        float x;
        DamageArea::ForceDirection force;
    };
    for (const Row row : {Row{4.0f, DamageArea::ForceDirection::Right}, Row{-4.0f, DamageArea::ForceDirection::Left}}) {
        SCOPED_TRACE(row.x);
        auto* bullet = Spawn<Projectile>([](Projectile& p) {
            p.Lifespan = 2.0f;
            p.Acceleration = 0.0f;
        });
        // An area without size leaves a single point to draw, which makes the random shot
        // predictable.
        bullet->SetEffectArea(eng::Bounds({row.x, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}));
        Launch(*bullet, 6.0f, Dir::Random);  // 3 units/s: 4/3 s to the point
        EXPECT_EQ(bullet->DamageAreaComponent()->GetForceDirection(), row.force);
        // 10 moves reach 3.75 with 1/12 s left; the 11th ends on the point and stops it.
        RunFor(9 * kFrame, kFrame);
        EXPECT_TRUE(eng::Pool::IsSpawned(&bullet->gameObject()));
        Step(kFrame);
        EXPECT_FLOAT_EQ(bullet->transform().position().x, row.x);
        EXPECT_TRUE(eng::Pool::IsPooled(&bullet->gameObject()));
    }
}

TEST_F(ProjectileTest, ANoneShotStopsAfterItsFirstFrame) {
    auto* bullet = Spawn<Projectile>([](Projectile& p) { p.Lifespan = 2.0f; }, 1.0f, 1.0f);
    Launch(*bullet, 6.0f, Dir::None);
    EXPECT_TRUE(eng::Pool::IsSpawned(&bullet->gameObject()));
    // A lifespan of 2 s is set, but a shot without direction has no way to go and ends on its
    // first check, still where it was spawned.
    Step(kFrame);
    EXPECT_TRUE(eng::Pool::IsPooled(&bullet->gameObject()));
    EXPECT_EQ(bullet->transform().position(), eng::Vector3(1.0f, 1.0f, 0.0f));
}

TEST_F(ProjectileTest, ABulletThatFliesThroughHitsEveryoneOnItsWay) {
    Body a = MakeBody("A", kEnemyLayer, 2.0f);
    Body b = MakeBody("B", kEnemyLayer, 4.0f);
    auto* bullet = Spawn<Projectile>([](Projectile& p) {
        p.Lifespan = 1.0f;
        p.Acceleration = 0.0f;
    });
    Launch(*bullet, 6.0f, Dir::Right);
    // At 6 units/s the bullet moves 0.75 per frame and overlaps each body for several frames, yet
    // each probe holds a single call: a target is hit once per flight.
    RunFor(1.0f, kFrame);
    ASSERT_EQ(a.probe->calls.size(), 1u);
    // Strength 0 from the empty attacker status, skill value 2 and force 5 from the ability, and 1
    // as the enum value of Right.
    EXPECT_EQ(a.probe->calls[0], "damage s0 v2.000000 f5 d1");
    EXPECT_EQ(b.probe->calls.size(), 1u);
}

TEST_F(ProjectileTest, AStoppedBulletKeepsFlyingAndHittingUntilItsParticlesAreGone) {
    // Met after a few frames, once the bullet has particles to fade.
    Body a = MakeBody("A", kEnemyLayer, 2.5f);
    Body b = MakeBody("B", kEnemyLayer, 4.0f);
    auto* bullet = Spawn<Projectile>([](Projectile& p) {
        p.Lifespan = 1.0f;
        p.Acceleration = 0.0f;
        // Makes the first contact a stop. The looping particles then decide how long the object
        // stays out of the pool.
        p.FlyThroughObstacle = false;
        auto* particle = p.gameObject().AddComponent<eng::ParticleSystem>();
        particle->main.loop = true;
        particle->main.startLifetime = 0.5f;
        particle->emission.rateOverTime = 20.0f;
    });
    Launch(*bullet, 8.0f, Dir::Right);  // 8 units/s
    bullet->GetComponent<eng::ParticleSystem>()->Play();
    RunFor(0.5f, kFrame);  // at 4: it stopped on A and still reached B
    EXPECT_EQ(a.probe->calls.size(), 1u);
    EXPECT_EQ(b.probe->calls.size(), 1u);
    EXPECT_TRUE(eng::Pool::IsSpawned(&bullet->gameObject()));
    // The collider is still on after the stop, which is how B could be hit as well.
    EXPECT_TRUE(bullet->ColliderEnabled());
    RunFor(1.0f, kFrame);  // the last particles have faded
    EXPECT_TRUE(eng::Pool::IsPooled(&bullet->gameObject()));
}

TEST_F(ProjectileTest, ABeamHitsOnlyItsFirstContactAndStaysForItsLifespan) {
    Body first = MakeBody("First", kEnemyLayer, 0.0f);
    auto* beam = Spawn<ExtendableProjectile>([](ExtendableProjectile& p) { p.Lifespan = 1.0f; });
    Launch(*beam, 6.0f, Dir::Right);
    Step(kFrame);
    EXPECT_EQ(first.probe->calls.size(), 1u);
    // The first contact switches the collider off, so a body that appears later on the same spot
    // is not hit.
    EXPECT_FALSE(beam->ColliderEnabled());
    Body second = MakeBody("Second", kEnemyLayer, 0.0f);
    RunFor(0.5f, kFrame);
    EXPECT_TRUE(second.probe->calls.empty());
    EXPECT_TRUE(eng::Pool::IsSpawned(&beam->gameObject()));
    // Brings the total to 1.125 s, just past the lifespan of 1 s; the hit did not shorten it.
    RunFor(0.5f, kFrame);
    EXPECT_TRUE(eng::Pool::IsPooled(&beam->gameObject()));
}

TEST_F(ProjectileTest, AStrikeInPlaceReturnsAfterItsLifeTheDelayAndTheFade) {
    const float frame = 0.0625f;
    auto* strike = Spawn<ImmoveableProjectile>([](ImmoveableProjectile& p) {
        p.Lifespan = 1.0f;
        p.DelayAttack = 0.25f;
    });
    Launch(*strike, 0.0f, Dir::None);
    EXPECT_TRUE(strike->ColliderEnabled());
    // The delay is added to the lifespan: 1 + 0.25.
    EXPECT_FLOAT_EQ(strike->CurrentLifespan(), 1.25f);
    // The end is due at 1.45 s, between frame 23 at 1.4375 s and frame 24 at 1.5 s, so the checks
    // on either side of the next step pin it down.
    RunFor(1.4375f, frame);  // life and delay end at 1.25 s, the fade 0.2 s later
    EXPECT_TRUE(eng::Pool::IsSpawned(&strike->gameObject()));
    Step(frame);
    EXPECT_TRUE(eng::Pool::IsPooled(&strike->gameObject()));

    // Spawned and launched again at once, it lives its own full life.
    eng::GameObject* again = eng::Pool::Spawn(*lastTemplate, {0.0f, 0.0f, 0.0f});
    // The pool hands back the same object, so a timer left over from the first life would cut this
    // one short.
    ASSERT_EQ(again, &strike->gameObject());
    Launch(*strike, 0.0f, Dir::None);
    RunFor(1.4375f, frame);
    EXPECT_TRUE(eng::Pool::IsSpawned(&strike->gameObject()));
}

TEST_F(ProjectileTest, AStrikeDrivenByItsAnimationLeavesTheColliderToIt) {
    Body enemy = MakeBody("Enemy", kEnemyLayer, 0.0f);
    auto* strike = Spawn<ImmoveableProjectile>([](ImmoveableProjectile& p) {
        p.Lifespan = 1.0f;
        p.DamageFromAnimation = true;
    });
    Launch(*strike, 0.0f, Dir::None);
    // With DamageFromAnimation set, the launch leaves the collider off; in the test above it is on
    // straight after the launch.
    EXPECT_FALSE(strike->ColliderEnabled());
    strike->GetComponent<eng::BoxCollider2D>()->SetEnabled(true);  // as the animation does
    Step(kFrame);
    EXPECT_EQ(enemy.probe->calls.size(), 1u);
    // Still on after the hit, unlike the beam's, since switching it belongs to the animation.
    EXPECT_TRUE(strike->ColliderEnabled());
}

TEST_F(ProjectileTest, AThrownBombBurstsAtItsTarget) {
    MakeBombManager();
    auto* thrown = Spawn<BombProjectile>([](BombProjectile& p) {
        p.Lifespan = 1.0f;
        p.Acceleration = 0.0f;
        p.BombSize = 2.0f;
        p.TypeOfBomb = BombType::Light;  // the normal bomb
        p.InflictStatusList = {StatusEffectType::Poison};
    });
    Launch(*thrown, 2.0f, Dir::Right);
    // At 2 units/s the target is reached within this second, and the projectile itself is already
    // home when the bomb is looked up.
    RunFor(1.0f, kFrame);
    EXPECT_TRUE(eng::Pool::IsPooled(&thrown->gameObject()));
    auto bombs = eng::FindObjectsOfType<Bomb>();
    ASSERT_EQ(bombs.size(), 1u);
    Bomb* bomb = bombs[0];
    EXPECT_EQ(bomb->transform().position(), eng::Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(bomb->HitDelay, 0.0f);
    // Replaces the mask set on the bomb template; the status list and the size of 2 are handed
    // over in the same way.
    EXPECT_EQ(bomb->TargetLayer, kEnemyMask);
    EXPECT_EQ(bomb->StatusEffectList, std::vector<StatusEffectType>{StatusEffectType::Poison});
    EXPECT_EQ(bomb->transform().localScale(), eng::Vector3(2.0f, 2.0f, 2.0f));
}

TEST_F(ProjectileTest, ABombRainLandsRangeAwayWithItsShadowThereFromTheFirstFrame) {
    MakeBombManager();
    struct Row {
        Dir dir;
        float landX;
    };
    for (const Row row : {Row{Dir::Right, 4.0f}, Row{Dir::Left, -4.0f}}) {
        SCOPED_TRACE(row.landX);
        // A new shadow per row, so the position left by the first row cannot satisfy the second.
        eng::GameObject* shadow = MakeObject("Shadow");
        auto* rain = Spawn<BombRainProjectile>([&](BombRainProjectile& p) {
            p.Velocity = 2.0f;
            p.BombHitPercent = 25;
            p.ShadowRelativePos = {0.0f, -0.5f, 0.0f};
            p.Shadow = shadow;
        });
        Launch(*rain, 4.0f, Dir(row.dir));
        EXPECT_FALSE(rain->ColliderEnabled());
        // Read before any step: the landing point is known at launch, 4 units to either side, and
        // the shadow's relative position is added to it.
        EXPECT_EQ(shadow->transform().position(), eng::Vector3(row.landX, -0.5f, 0.0f));
        ASSERT_TRUE(RunUntil([&] { return !eng::FindObjectsOfType<Bomb>().empty(); }, 3.0f, kFrame));
        EXPECT_FLOAT_EQ(rain->transform().position().x, row.landX);
        Bomb* bomb = eng::FindObjectsOfType<Bomb>()[0];
        EXPECT_EQ(bomb->HitPercent, 25);
        // No BombSize was configured, so the bomb keeps a scale of 1.
        EXPECT_EQ(bomb->transform().localScale(), eng::Vector3(1.0f, 1.0f, 1.0f));
        // The first bomb has to be gone before the next row, or the wait for a bomb would end at
        // once with the old one.
        RunFor(3.0f, kFrame);  // the bomb and the rain go home
        EXPECT_TRUE(eng::Pool::IsPooled(&rain->gameObject()));
    }
}

TEST_F(ProjectileTest, AFallingBombWithoutSpeedStillLandsAtAFinitePoint) {
    MakeBombManager();
    auto* rain = Spawn<BombRainProjectile>([](BombRainProjectile& p) {
        // A flight time worked out as range over speed would be infinite here. The landing must
        // come from the acceleration instead, within 3 s and still exactly at the range.
        p.Velocity = 0.0f;
        p.Acceleration = 8.0f;
    });
    Launch(*rain, 1.0f, Dir::Right);
    ASSERT_TRUE(RunUntil([&] { return !eng::FindObjectsOfType<Bomb>().empty(); }, 3.0f, kFrame));
    EXPECT_FLOAT_EQ(rain->transform().position().x, 1.0f);
}

TEST_F(ProjectileTest, AFallingStrikeHitsNobodyInFlightAndEveryoneWhereItLands) {
    Body onTheWay = MakeBody("OnTheWay", kEnemyLayer, 1.0f);
    Body atTheEnd = MakeBody("AtTheEnd", kEnemyLayer, 4.0f);
    auto* rain = Spawn<RainProjectile>([](RainProjectile& p) {
        p.Velocity = 4.0f;
        p.Acceleration = 0.0f;
        p.DelayDespawn = 0.5f;
    });
    Launch(*rain, 4.0f, Dir::Right);
    // At 4 units/s the strike is past the body at x = 1 by now, with its collider off the whole
    // way.
    RunFor(0.75f, kFrame);  // lands at 1 s
    EXPECT_FALSE(rain->ColliderEnabled());
    EXPECT_TRUE(onTheWay.probe->calls.empty());
    // 1.25 s in total, a little after landing: the collider is on and reaches the body at x = 4,
    // but not the one 3 units back.
    RunFor(0.5f, kFrame);
    EXPECT_TRUE(rain->ColliderEnabled());
    EXPECT_TRUE(onTheWay.probe->calls.empty());
    EXPECT_EQ(atTheEnd.probe->calls.size(), 1u);
    // The despawn delay of 0.5 s after the landing at 1 s has long run out at 2.25 s.
    RunFor(1.0f, kFrame);
    EXPECT_TRUE(eng::Pool::IsPooled(&rain->gameObject()));
}

}  // namespace
}  // namespace game::testing
