/*
 * Exercises how one use of a ranged ability turns into pooled bullets: straight shots, remote
 * strikes, area strikes and rain, along with the box fitting and the ellipse outline that go with
 * them. A test builds bullet templates, a floor where positions are clamped, and targets, then a
 * shooter on which it calls UseAbility. What the use decides at once, such as skill value, range
 * or target position, is read straight away. Bullets are looked up after time has been stepped,
 * since launches wait for a later frame. The helper leaves the shooter and its probe in the
 * fixture, so a test can still change the charge level or disable the ability.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/render/LineRenderer.h"
#include "game/characters/Character.h"
#include "game/characters/Floor.h"
#include "game/characters/WalkableFloor.h"
#include "game/combat/AreaAbility.h"
#include "game/combat/EffectAreaFit.h"
#include "game/combat/Enchantment.h"
#include "game/combat/ImmoveableProjectile.h"
#include "game/combat/Projectile.h"
#include "game/combat/RainAbility.h"
#include "game/combat/RainProjectile.h"
#include "game/combat/RangeAbility.h"
#include "game/combat/RemoteAbility.h"
#include "game/combat/RemoteAttackProjection.h"
#include "game/combat/SpecialRangeAbility.h"
#include "game/stages/GeneralObjectManager.h"
#include "game/stages/LevelManager.h"
#include "tests/game/StateOnlyLevel.h"
#include "tests/game/combat/ProjectileFixture.h"

namespace game::testing {
namespace {

// An eighth of a second is exact in binary floating point, so run times such as 0.375 or 0.625 are
// whole numbers of frames with no rounding drift.
constexpr float kFrame = 0.125f;

// Supplies the shooter, the bullet templates and the floor. Templates are made before the use that
// needs them, and configure copies their pointers into the ability while the shooter is still
// inactive.
class RangedAbilitiesTest : public ProjectileFixture {
protected:
    RangedAbilitiesTest() { Step(kFrame); }

    // A fighter of the type at (x, y) carrying one ability of kind T set up by configure.
    template <class T, class F>
    T* MakeShooter(CharacterTypes type, F configure, float x = 0.0f, float y = 0.0f) {
        shooter = MakeObject("Shooter");
        shooter->transform().SetPosition({x, y, 0.0f});
        // Kept inactive while it is assembled, so that it is switched on with the probe, the box
        // and configure's values already in place.
        shooter->SetActive(false);
        // Any type but Player goes on the enemy layer, which is also the layer the default target
        // mask selects. An Enemy shooter can therefore find its own body in its own query, and
        // several tests below depend on that.
        shooter->layer = type == CharacterTypes::Player ? kPlayerLayer : kEnemyLayer;
        auto* character = shooter->AddComponent<Character>();
        character->CharacterType = type;
        // A recognisable value: the mirrored-shot test reads 12 back from the launch data to show
        // that the attacker's status travels with the bullet.
        character->CurrentCharacterStatus.Strength = 12;
        probe = shooter->AddComponent<HitProbe>();
        // The probe stands in as the controller, so the charge level a test writes to it is the
        // one the ability reads at the next use.
        character->CharacterController = probe;
        AddBox(*shooter, {1.0f, 1.0f});
        T* ability = shooter->AddComponent<T>();
        // Set ahead of configure, which may replace it.
        ability->TargetLayerMask = kEnemyMask;
        configure(*ability);
        shooter->SetActive(true);
        return ability;
    }
    // A pooled bullet template of kind T, slow enough to be found where it was shot.
    template <class T>
    eng::GameObject* Bullet(const std::string& name, int layer = 22) {
        return MakeTemplate(name, [&](eng::GameObject& o) {
            // The layer doubles as a label. With 22 on one template and 23 on another, a test can
            // tell from a launched bullet which template it came from.
            o.layer = layer;
            AddBox(o, {0.2f, 0.2f});
            o.AddComponent<DamageArea>();
            auto* p = o.AddComponent<T>();
            // Far longer than the few seconds the tests run, so a missing bullet means it was not
            // launched rather than that it expired.
            p->Lifespan = 1000.0f;
        });
    }
    // Bounds take a centre and a full size, so {10, 4} around the origin reaches 5 to either side
    // and 2 up and down. Call this before the ability is used, because the strikes read the
    // walkable area to clamp their positions.
    void MakeFloor(const eng::Bounds& area) {
        MakeStateOnlyLevel(log);  // round 0's floor is the current one
        auto* floor = MakeObject("Floor")->AddComponent<Floor>();
        floor->WalkableArea = area;
        MakeObject("Walkable")->AddComponent<WalkableFloor>()->FloorList.emplace_back(floor);
    }
    template <class T>
    std::vector<eng::Vector3> Positions() {
        // Positions are copied out in whatever order the search gives, so the tests count or
        // search the result and don't index it.
        std::vector<eng::Vector3> out;
        for (T* p : eng::FindObjectsOfType<T>()) out.push_back(p->transform().position());
        return out;
    }

    // Both pointers are null until MakeShooter runs and are overwritten by a further call.
    eng::GameObject* shooter = nullptr;
    HitProbe* probe = nullptr;
};

// ---- the knight's special shot ----

TEST_F(RangedAbilitiesTest, TheSpecialShotTakesItsRowByElementAndAThirdOfTheChargeLevel) {
    // The two templates differ in layer and the two offsets in height, so the layer shows which
    // bullet was taken and y shows which offset went with it.
    eng::GameObject* normal = Bullet<Projectile>("Normal", 22);
    eng::GameObject* fire = Bullet<Projectile>("Fire", 23);
    auto* shot = MakeShooter<SpecialRangeAbility>(CharacterTypes::Player, [&](SpecialRangeAbility& s) {
        s.gameObject().AddComponent<Enchantment>();
        s.Range = 6.0f;
        s.NormalBullet = normal;
        s.BulletPosition = {0.0f, 1.0f, 0.0f};
        s.FireBullet = fire;
        s.FireBulletPosition = {0.0f, 2.0f, 0.0f};
        s.FireSkillValue = 2.0f;
        s.FireRange = 5.0f;
        s.IceSkillValue = 3.0f;  // no ice bullet: the normal one with the ice numbers
        s.IceRange = 4.0f;
    });
    auto* enchantment = shooter->GetComponent<Enchantment>();
    struct Row {
        const char* name;
        EnchantState state;
        int level;
        float skill;
        float range;
        int layer;
        float y;
    };
    // The expected skill is the element's value plus a third of the charge level: fire at level 3
    // gives 2 + 3/3 = 3, ice at level 1 gives 3 + 1/3. Fire goes from level 3 to 0 and back to 3,
    // which would show a bonus being added on top of the previous result. The ice row mixes
    // sources: skill and range are ice's, while bullet and offset are the normal ones.
    const Row rows[] = {
        {"normal, level 0", EnchantState::Normal, 0, 1.0f, 6.0f, 22, 1.0f},
        {"fire, level 3", EnchantState::Fire, 3, 3.0f, 5.0f, 23, 2.0f},
        {"fire, level 0", EnchantState::Fire, 0, 2.0f, 5.0f, 23, 2.0f},
        {"fire, level 3 again", EnchantState::Fire, 3, 3.0f, 5.0f, 23, 2.0f},
        {"ice without its bullet, level 1", EnchantState::Ice, 1, 3.0f + 1.0f / 3.0f, 4.0f, 22, 1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        enchantment->Enchant(row.state);
        probe->CurrentChargeLevel = row.level;
        shot->UseAbility();
        // Skill value and range are settled inside UseAbility, so they can be checked before the
        // bullet exists.
        EXPECT_FLOAT_EQ(shot->SkillValue, row.skill);
        EXPECT_FLOAT_EQ(shot->Projectile().Range, row.range);
        Step(kFrame);
        auto bullets = eng::FindObjectsOfType<Projectile>();
        ASSERT_EQ(bullets.size(), 1u);
        EXPECT_EQ(bullets[0]->gameObject().layer, row.layer);
        EXPECT_FLOAT_EQ(bullets[0]->transform().position().y, row.y);
        EXPECT_FLOAT_EQ(bullets[0]->LastLaunch().Range, row.range);
        EXPECT_EQ(bullets[0]->DamageAreaComponent()->OwnerAbility(), shot);
        // Returned to the pool so that the next row again finds exactly one bullet.
        eng::Pool::Despawn(&bullets[0]->gameObject());
    }
}

// With no Enchantment component the lookup has to fall back to the normal row, and the charge
// bonus still applies: 1.5 + 3/3 = 2.5.
TEST_F(RangedAbilitiesTest, AKnightWithoutAnEnchantmentShootsTheNormalRowWithTheChargeBonus) {
    eng::GameObject* normal = Bullet<Projectile>("Normal");
    auto* shot = MakeShooter<SpecialRangeAbility>(CharacterTypes::Player, [&](SpecialRangeAbility& s) {
        s.Range = 6.0f;
        s.NormalBullet = normal;
        s.NormalSkillValue = 1.5f;
    });
    probe->CurrentChargeLevel = 3;
    shot->UseAbility();
    EXPECT_FLOAT_EQ(shot->SkillValue, 2.5f);
    EXPECT_FLOAT_EQ(shot->Projectile().Range, 6.0f);
    Step(kFrame);
    EXPECT_EQ(eng::FindObjectsOfType<Projectile>().size(), 1u);
}

TEST_F(RangedAbilitiesTest, AnotherFighterAlwaysShootsTheNormalBulletWithItsAuthoredValue) {
    eng::GameObject* normal = Bullet<Projectile>("Normal", 22);
    // The enemy gets all that would change a knight's shot: a fire enchantment, a fire bullet and
    // charge level 3. The result must stay at 4, not 5 with the bonus, nor 9 or 10 from the fire
    // row.
    auto* shot = MakeShooter<SpecialRangeAbility>(CharacterTypes::Enemy, [&](SpecialRangeAbility& s) {
        s.gameObject().AddComponent<Enchantment>()->Enchant(EnchantState::Fire);
        s.SkillValue = 4.0f;
        s.Range = 3.0f;
        s.NormalBullet = normal;
        s.FireBullet = Bullet<Projectile>("Fire", 23);
        s.FireSkillValue = 9.0f;
    });
    probe->CurrentChargeLevel = 3;
    shot->UseAbility();
    Step(kFrame);
    EXPECT_FLOAT_EQ(shot->SkillValue, 4.0f);
    auto bullets = eng::FindObjectsOfType<Projectile>();
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_EQ(bullets[0]->gameObject().layer, 22);
}

TEST_F(RangedAbilitiesTest, ASpecialShotWithoutAnyTemplateFiresNothing) {
    auto* shot = MakeShooter<SpecialRangeAbility>(CharacterTypes::Player, [](SpecialRangeAbility&) {});
    shot->UseAbility();
    // Nothing may even be queued. A shot waiting without a template would only show up later, when
    // its delay ends.
    EXPECT_EQ(shot->PendingShots(), 0);
    Step(kFrame);
    EXPECT_TRUE(eng::FindObjectsOfType<ProjectileBase>().empty());
}

TEST_F(RangedAbilitiesTest, DisablingCancelsEveryShotStillWaiting) {
    eng::GameObject* bullet = Bullet<Projectile>("Bullet");
    auto* shot = MakeShooter<RangeAbility>(CharacterTypes::Enemy, [&](RangeAbility& r) {
        r.Bullet = bullet;
        r.ShootDelay = 0.5f;
    });
    // The two uses are one frame apart with a delay of 0.5 s, so both shots are waiting at the
    // same time. The 1 s run after the disable passes both due times, which shows they were
    // cancelled and not merely postponed.
    shot->UseAbility();
    Step(kFrame);
    shot->UseAbility();
    EXPECT_EQ(shot->PendingShots(), 2);
    shot->SetEnabled(false);
    EXPECT_EQ(shot->PendingShots(), 0);
    RunFor(1.0f, kFrame);
    EXPECT_TRUE(eng::FindObjectsOfType<Projectile>().empty());
}

TEST_F(RangedAbilitiesTest, APlainShotLeavesFromTheMirroredOffsetAfterATurn) {
    eng::GameObject* bullet = Bullet<Projectile>("Bullet");
    // Keeps the bullet from speeding up after launch, so its x still tells where it started.
    bullet->GetComponent<Projectile>()->Acceleration = 0.0f;
    auto* shot = MakeShooter<RangeAbility>(CharacterTypes::Enemy, [&](RangeAbility& r) {
        r.Bullet = bullet;
        r.BulletPosition = {1.0f, 0.5f, 0.0f};
        r.ShootDelay = 0.25f;
        r.Range = 6.0f;
    });
    shot->UseAbility();
    // The turn comes after the use but before the 0.25 s delay is over. The shot must read the
    // facing at launch: the offset x of 1 becomes -1, and the bullet flies left.
    shot->FlipFacing();
    RunFor(0.5f, kFrame);
    auto bullets = eng::FindObjectsOfType<Projectile>();
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_NEAR(bullets[0]->transform().position().x, -1.0f, 0.01f);
    EXPECT_EQ(bullets[0]->Direction(), ProjectileBase::ProjectDirection::Left);
    EXPECT_EQ(bullets[0]->LastLaunch().AttackerStatus.Strength, 12);
}

// ---- the effect box ----

TEST_F(RangedAbilitiesTest, TheEffectBoxIsFittedIntoTheWalkableArea) {
    struct Row {
        const char* name;
        eng::Bounds walkable;
        eng::Vector3 position;
        float range;
        eng::Vector3 centre;
        eng::Vector3 size;
    };
    // Bounds of 20 by 10 reach x = 10 and y = 5. Where the box sticks out, the expected centre
    // moves back by the overshoot plus 0.5. At x = -9 the box would reach -12, which is 2 too far,
    // so the centre goes to -9 + 2.5 = -6.5. At y = 4 it would reach 7, so the centre drops to
    // 1.5. In the narrow area the width first shrinks to 4; the box then reaches 3 against an edge
    // at 2, and the centre moves from 1 to -0.5.
    const Row rows[] = {
        {"fits", eng::Bounds({0, 0, 0}, {20, 10, 0}), {1, 1, 0}, 3.0f, {1, 1, 0}, {6, 6, 0}},
        {"1 right of the left edge", eng::Bounds({0, 0, 0}, {20, 10, 0}), {-9, 0, 0}, 3.0f, {-6.5f, 0, 0}, {6, 6, 0}},
        {"over the top edge", eng::Bounds({0, 0, 0}, {20, 10, 0}), {0, 4, 0}, 3.0f, {0, 1.5f, 0}, {6, 6, 0}},
        {"wider than the area", eng::Bounds({0, 0, 0}, {4, 10, 0}), {1, 0, 0}, 3.0f, {-0.5f, 0, 0}, {4, 6, 0}},
        {"taller than the area", eng::Bounds({0, 0, 0}, {20, 4, 0}), {0, 0, 0}, 3.0f, {0, 0, 0}, {6, 4, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The box starts as a square of twice the range, so a range of 3 gives 6 by 6. Fit sets
        // the centre from the position and changes the box in place.
        eng::Bounds box({0, 0, 0}, {2 * row.range, 2 * row.range, 0});
        EffectAreaFit::Fit(box, row.position, row.walkable);
        EXPECT_EQ(box.center, row.centre);
        EXPECT_EQ(box.size(), row.size);
    }
    // A shrunk box stays shrunk at the next fit.
    eng::Bounds box({0, 0, 0}, {6, 6, 0});
    EffectAreaFit::Fit(box, {0, 0, 0}, eng::Bounds({0, 0, 0}, {4, 10, 0}));
    EffectAreaFit::Fit(box, {0, 0, 0}, eng::Bounds({0, 0, 0}, {20, 10, 0}));
    EXPECT_EQ(box.size(), eng::Vector3(4, 6, 0));
}

// ---- the remote strike ----

TEST_F(RangedAbilitiesTest, ARemoteStrikeWithNobodyInTheBoxLandsTowardPlusXAndYInsideTheArea) {
    MakeFloor(eng::Bounds({0, 0, 0}, {10, 4, 0}));  // x in -5..5, y in -2..2
    eng::GameObject* strike = Bullet<ImmoveableProjectile>("Strike");
    auto* remote = MakeShooter<RemoteAbility>(CharacterTypes::Enemy, [&](RemoteAbility& r) {
        r.ImmoveableBullet = strike;
        r.Range = 10.0f;
        r.BulletNumber = 1;
    });
    EXPECT_TRUE(remote->UseFromAnywhere);
    // The landing point varies from use to use, so the bounds are checked over 20 uses. The offset
    // is at least 3 on both axes: x stays between 3 and the edge at 5, while y is beyond the top
    // edge and is clamped to exactly 2.
    for (int i = 0; i < 20; ++i) {
        remote->UseAbility();
        EXPECT_GE(remote->LastTargetPos().x, 3.0f);
        EXPECT_LE(remote->LastTargetPos().x, 5.0f);
        EXPECT_FLOAT_EQ(remote->LastTargetPos().y, 2.0f);
        EXPECT_TRUE(remote->LastUseScatters());
    }
}

TEST_F(RangedAbilitiesTest, ARemoteStrikeFindingOnlyAnObstacleSetsDownOneUnclampedBullet) {
    MakeFloor(eng::Bounds({0, 0, 0}, {10, 4, 0}));
    // A box on the masked layer with no Character. The query finds something, so this is not the
    // empty case, yet there is no fighter to aim at.
    eng::GameObject* obstacle = MakeObject("Obstacle");
    obstacle->layer = kEnemyLayer;
    obstacle->transform().SetPosition({1, 0, 0});
    AddBox(*obstacle, {1, 1});
    auto* remote = MakeShooter<RemoteAbility>(CharacterTypes::Player, [&](RemoteAbility& r) {
        r.ImmoveableBullet = Bullet<ImmoveableProjectile>("Strike");
        r.Range = 10.0f;
        r.BulletNumber = 3;
    });
    remote->UseAbility();
    // Without scatter a single bullet is set down, although BulletNumber is 3.
    EXPECT_FALSE(remote->LastUseScatters());
    EXPECT_GE(remote->LastTargetPos().y, 3.0f);  // outside the area: not clamped
    Step(kFrame);
    EXPECT_EQ(Positions<ImmoveableProjectile>().size(), 1u);
}

TEST_F(RangedAbilitiesTest, ARemoteStrikeFindingOnlyItsOwnBodyStrikesAsIfNobodyWereThere) {
    MakeFloor(eng::Bounds({0, 0, 0}, {10, 4, 0}));
    auto* remote = MakeShooter<RemoteAbility>(CharacterTypes::Enemy, [&](RemoteAbility& r) {
        r.ImmoveableBullet = Bullet<ImmoveableProjectile>("Strike");
        r.Range = 10.0f;
        r.BulletNumber = 2;
        r.TargetLayerMask = kEnemyMask;  // its own layer too
    });
    // The shooter stands at the origin, so a strike that took its own body as the target would
    // land there. Skipping itself must lead to the same scattered, clamped strike as an empty box.
    remote->UseAbility();
    EXPECT_TRUE(remote->LastUseScatters());
    EXPECT_FLOAT_EQ(remote->LastTargetPos().y, 2.0f);  // clamped, not the world origin
    Step(kFrame);
    for (const eng::Vector3& p : Positions<ImmoveableProjectile>()) EXPECT_NE(p, eng::Vector3(0, 0, 0));
    EXPECT_EQ(Positions<ImmoveableProjectile>().size(), 2u);
}

TEST_F(RangedAbilitiesTest, ARemoteScatterPutsOneBulletOnTheTargetAndTheRestNearItInsideTheArea) {
    MakeFloor(eng::Bounds({0, 0, 0}, {40, 6, 0}));
    Body enemy = MakeBody("Enemy", kEnemyLayer, 4.0f, 1.0f);
    auto* remote = MakeShooter<RemoteAbility>(CharacterTypes::Player, [&](RemoteAbility& r) {
        r.ImmoveableBullet = Bullet<ImmoveableProjectile>("Strike");
        r.Range = 10.0f;
        r.BulletNumber = 4;
        r.BulletPos = {0.0f, 0.5f, 0.0f};
        r.AbilityDelay = 0.25f;
    });
    remote->UseAbility();
    // The target is fixed at the use and BulletPos is added later, so the bullet meant for it
    // lands at (4, 1.5).
    EXPECT_EQ(remote->LastTargetPos(), eng::Vector3(4, 1, 0));
    enemy.root->transform().SetPosition({-6, 0, 0});  // struck where it stood
    RunFor(0.5f, kFrame);
    auto at = Positions<ImmoveableProjectile>();
    ASSERT_EQ(at.size(), 4u);
    int exact = 0;
    // The other bullets lie within 7 of that point on each axis. In x this reaches 11 at the most,
    // well inside the edge at 20, so clamping matters in y alone: 1.5 + 7 would be far above the
    // edge at 3.
    for (const eng::Vector3& p : at) {
        if (p == eng::Vector3(4.0f, 1.5f, 0.0f)) ++exact;
        EXPECT_LE(std::abs(p.x - 4.0f), 7.0f);
        EXPECT_LE(std::abs(p.y - 1.5f), 7.0f);
        EXPECT_GE(p.y, -3.0f);
        EXPECT_LE(p.y, 3.0f);
    }
    EXPECT_EQ(exact, 1);
}

TEST_F(RangedAbilitiesTest, EachRemoteUseKeepsItsOwnTargetAndDisablingCancelsThemAll) {
    MakeFloor(eng::Bounds({0, 0, 0}, {40, 6, 0}));
    Body enemy = MakeBody("Enemy", kEnemyLayer, 4.0f, 1.0f);
    auto* remote = MakeShooter<RemoteAbility>(CharacterTypes::Player, [&](RemoteAbility& r) {
        r.ImmoveableBullet = Bullet<ImmoveableProjectile>("Strike");
        r.Range = 10.0f;
        r.AbilityDelay = 0.5f;
    });
    // The first strike is due 0.5 s after this use and the second use follows at 0.25 s, so both
    // wait together. A single shared target field would send both bullets to (-3, -1).
    remote->UseAbility();
    Step(kFrame);
    enemy.root->transform().SetPosition({-3, -1, 0});
    Step(kFrame);
    remote->UseAbility();
    RunFor(1.0f, kFrame);
    auto at = Positions<ImmoveableProjectile>();
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NE(std::find(at.begin(), at.end(), eng::Vector3(4, 1, 0)), at.end());
    EXPECT_NE(std::find(at.begin(), at.end(), eng::Vector3(-3, -1, 0)), at.end());

    // These two are cancelled while waiting, so the count stays at the two bullets already on the
    // ground.
    remote->UseAbility();
    remote->UseAbility();
    EXPECT_EQ(remote->PendingStrikes(), 2);
    remote->SetEnabled(false);
    RunFor(1.0f, kFrame);
    EXPECT_EQ(Positions<ImmoveableProjectile>().size(), 2u);
}

TEST_F(RangedAbilitiesTest, TheEllipseHasItsPointsFromTwentyDegreesAndStopReturnsEveryOneShown) {
    eng::GameObject* lineTemplate = MakeTemplate("Line", [](eng::GameObject& o) { o.AddComponent<eng::LineRenderer>(); });
    // The projection gets its line template through this manager, so it has to exist before the
    // first drawing.
    MakeObject("Objects")->AddComponent<GeneralObjectManager>()->LineProjector = lineTemplate;
    auto* projection = MakeObject("Telegraph")->AddComponent<RemoteAttackProjection>();
    projection->ProjectAttack(0.0f, {});
    EXPECT_EQ(projection->ShownCount(), 0);  // no segments, nothing drawn

    projection->SegmentNumber = 8;
    projection->XRadius = 2.0f;
    projection->YRadius = 1.0f;
    projection->ProjectAttack(0.0f, {});
    auto* line = projection->LastShown()->GetComponent<eng::LineRenderer>();
    // Eight segments give steps of 45 degrees and nine points, the last at 380 degrees repeating
    // the first at 20.
    ASSERT_EQ(line->positionCount(), 9);
    EXPECT_TRUE(line->loop);
    const float deg[] = {20, 65, 110, 155, 200, 245, 290, 335, 380};
    for (int i = 0; i < 9; ++i) {
        const float a = deg[i] * 3.14159265f / 180.0f;
        // The angle runs from the +y axis, with sine for x and cosine for y. At 20 degrees with
        // radii 2 and 1 the point is about (0.684, 0.940).
        EXPECT_NEAR(line->GetPosition(i).x, std::sin(a) * 2.0f, 1e-5f);
        EXPECT_NEAR(line->GetPosition(i).y, std::cos(a), 1e-5f);
    }
    eng::GameObject* first = projection->LastShown();
    // A second projection takes a line of its own without returning the first, so StopProjection
    // has to keep track of both.
    projection->ProjectAttack(0.0f, {});
    eng::GameObject* second = projection->LastShown();
    EXPECT_NE(first, second);
    projection->StopProjection();
    EXPECT_TRUE(eng::Pool::IsPooled(first));
    EXPECT_TRUE(eng::Pool::IsPooled(second));
}

// ---- area and rain ----

TEST_F(RangedAbilitiesTest, AnAreaStrikeMarksTheFighterFoundAndScattersTheRestInTheBox) {
    MakeFloor(eng::Bounds({0, 0, 0}, {40, 10, 0}));
    MakeBody("Enemy", kEnemyLayer, 1.0f, 1.0f);
    auto* area = MakeShooter<AreaAbility>(CharacterTypes::Player, [&](AreaAbility& a) {
        a.AreaBullet = Bullet<ImmoveableProjectile>("Strike");
        a.Range = 3.0f;
        a.MarkATarget = true;
        a.BulletPos = {0.0f, 0.5f, 0.0f};
        a.BulletNumber = 3;
    });
    // The box spans -3 to 3 on both axes and fits the floor unchanged. The marked bullet takes the
    // enemy's position plus BulletPos, (1, 1.5), and the other two land elsewhere in the box.
    area->UseAbility();
    Step(kFrame);
    auto at = Positions<ImmoveableProjectile>();
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(std::count(at.begin(), at.end(), eng::Vector3(1.0f, 1.5f, 0.0f)), 1);
    for (const eng::Vector3& p : at) {
        EXPECT_LE(std::abs(p.x), 3.0f);
        EXPECT_LE(std::abs(p.y), 3.0f);
    }
}

TEST_F(RangedAbilitiesTest, AnAreaStrikeMarksNobodyFromAnEarlierQuerysSlots) {
    MakeFloor(eng::Bounds({0, 0, 0}, {40, 10, 0}));
    auto* area = MakeShooter<AreaAbility>(CharacterTypes::Enemy, [&](AreaAbility& a) {
        a.AreaBullet = Bullet<ImmoveableProjectile>("Strike");
        a.Range = 3.0f;
        a.MarkATarget = true;
        a.BulletNumber = 2;
    });
    Body enemy = MakeBody("Other", kEnemyLayer, 1.0f, 1.0f);  // found after the own body
    // The first use fills the result slots with the own body and then the other enemy.
    area->UseAbility();
    Step(kFrame);
    // The first strike's bullets are cleared away so that the count below belongs to the second
    // use.
    for (ImmoveableProjectile* p : eng::FindObjectsOfType<ImmoveableProjectile>()) eng::Pool::Despawn(&p->gameObject());
    // Far away now; the own body alone is found, the old slot still names the other.
    enemy.root->transform().SetPosition({15, 0, 0});
    Step(kFrame);
    area->UseAbility();
    Step(kFrame);
    auto at = Positions<ImmoveableProjectile>();
    ASSERT_EQ(at.size(), 2u);
    // A mark taken from the leftover slot would put a bullet at x = 15. Staying within 3 shows
    // that just the hits of the latest query were considered.
    for (const eng::Vector3& p : at) EXPECT_LE(std::abs(p.x), 3.0f);
}

TEST_F(RangedAbilitiesTest, RainOfTenByThreeFallsInThreeBatchesFromAboveTheArea) {
    // Drops start 15 above the top edge, hence the expected y of 2 + 15 = 17.
    MakeFloor(eng::Bounds({0, 0, 0}, {40, 4, 0}));  // top edge at y = 2
    MakeBody("Enemy", kEnemyLayer, 1.0f);
    auto* rain = MakeShooter<RainAbility>(CharacterTypes::Player, [&](RainAbility& r) {
        r.RainBullet = MakeTemplate("Drop", [](eng::GameObject& o) {
            AddBox(o, {0.2f, 0.2f});
            o.AddComponent<DamageArea>();
            auto* p = o.AddComponent<RainProjectile>();
            p->Velocity = 0.0f;  // hangs where it started
            p->Acceleration = 0.0f;
        });
        r.Range = 3.0f;
        // Whole batches alone fall: 10 / 3 is 3 in integer division, so 9 drops come down and the
        // tenth is left out.
        r.BulletNumber = 10;
        r.BulletPerBatch = 3;
        r.DelayPerBatch = 0.6f;
    });
    auto count = [&] { return eng::FindObjectsOfType<RainProjectile>().size(); };
    rain->UseAbility();
    // The samples at 0.375, 1 and 1.625 s lie between batches that are about 0.6 s apart. The last
    // 2 s would reveal a fourth batch.
    RunFor(0.375f, kFrame);
    EXPECT_EQ(count(), 3u);
    RunFor(0.625f, kFrame);  // 1 s
    EXPECT_EQ(count(), 6u);
    RunFor(0.625f, kFrame);  // 1.625 s
    EXPECT_EQ(count(), 9u);
    RunFor(2.0f, kFrame);
    EXPECT_EQ(count(), 9u);
    for (const eng::Vector3& p : Positions<RainProjectile>()) {
        EXPECT_FLOAT_EQ(p.y, 17.0f);
        EXPECT_LE(std::abs(p.x), 3.0f);
    }
}

TEST_F(RangedAbilitiesTest, RainFallsOnlyForATargetAtUseAndStopsWhenDisabled) {
    MakeFloor(eng::Bounds({0, 0, 0}, {40, 4, 0}));
    auto* rain = MakeShooter<RainAbility>(CharacterTypes::Player, [&](RainAbility& r) {
        r.RainBullet = Bullet<RainProjectile>("Drop");
        r.Range = 3.0f;
        r.AbilityDelay = 0.25f;
    });
    auto count = [&] { return eng::FindObjectsOfType<RainProjectile>().size(); };
    // The target check belongs to the use, not to the moment the rain starts. An enemy arriving
    // during the 0.25 s delay is too late.
    rain->UseAbility();
    MakeBody("Enemy", kEnemyLayer, 1.0f);  // walks in after the use
    RunFor(3.0f, kFrame);
    EXPECT_EQ(count(), 0u);

    rain->BulletPerBatch = 0;  // no batch at all, no division by zero
    // The enemy now stands in range, so the batch size alone is what stops this rain.
    rain->UseAbility();
    RunFor(1.0f, kFrame);
    EXPECT_EQ(count(), 0u);

    rain->BulletPerBatch = 3;
    rain->UseAbility();
    RunFor(0.75f, kFrame);  // the first batch only
    EXPECT_EQ(count(), 3u);
    // Disabling between batches must drop the rest of the rain. The three drops already launched
    // stay.
    rain->SetEnabled(false);
    RunFor(3.0f, kFrame);
    EXPECT_EQ(count(), 3u);
}

}  // namespace
}  // namespace game::testing
