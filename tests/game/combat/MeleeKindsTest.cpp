/*
 * Runs the melee abilities through their life: being bound to an owner, arming and disarming the
 * damage volume, rushing along a line, and showing the telegraph line. MakeWith builds a fresh
 * fighter whose ability is configured before it wakes, because the volume is built and the owner's
 * stats are copied during setup; later changes need another Initialize. The tests then call
 * UseAbility, step fixed frames and read the volume's state. The telegraph tests add an object
 * manager that supplies the line template.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "engine/pool/Pool.h"
#include "engine/render/LineRenderer.h"
#include "game/characters/Floor.h"
#include "game/characters/WalkableFloor.h"
#include "game/combat/ChargeAbility.h"
#include "game/combat/LineAbility.h"
#include "game/combat/LineAttackProjection.h"
#include "game/combat/MeleeAbility.h"
#include "game/stages/GeneralObjectManager.h"
#include "game/stages/LevelManager.h"
#include "tests/game/StateOnlyLevel.h"
#include "tests/game/characters/FighterFixture.h"

namespace game::testing {
namespace {

// A power of two, so sums of frames such as 0.25 or 2.0 are exact and a time limit falls on the
// same frame in each run.
constexpr float kFrame = 0.125f;
constexpr int kEnemyMask = 1 << 9;

class MeleeKindsTest : public FighterFixture {
protected:
    // A knight body carrying one ability of kind T, set up by configure before it wakes.
    template <class T>
    T* MakeWith(const std::function<void(T&)>& configure = {}) {
        T* made = nullptr;
        fighter = MakeFighter(CharacterTypes::Player, [&](Fighter& f) {
            f.body->layer = 8;
            // Distinct values per stat, so a copy that mixes up two fields shows. Defense is set
            // as well, to prove that it stays behind.
            f.character->CurrentCharacterStatus.Strength = 33;
            f.character->CurrentCharacterStatus.CriticalRate = 7;
            f.character->CurrentCharacterStatus.CriticalMultiplier = 160;
            f.character->CurrentCharacterStatus.Defense = 99;
            f.character->CurrentCharacterStatus.CharacterLayer = 8;
            f.controller->CharacterBounds = eng::Bounds({0, 0, 0}, {1, 1, 0});
            // Added inside the callback, while the fighter is still being put together; the mask
            // and configure therefore take effect before the ability sets itself up.
            made = f.body->AddComponent<T>();
            made->TargetLayerMask = kEnemyMask;
            if (configure) configure(*made);
        });
        return made;
    }
    // The width is the full one, centred on the origin: 10 gives edges at -5 and 5.
    void MakeFloor(float width) {
        MakeStateOnlyLevel(log);  // round 0's floor is the current one
        auto* floor = MakeObject("Floor")->AddComponent<Floor>();
        floor->WalkableArea = eng::Bounds({0, 0, 0}, {width, 4, 0});
        MakeObject("Walkable")->AddComponent<WalkableFloor>()->FloorList.emplace_back(floor);
    }

    Fighter fighter;
};

TEST_F(MeleeKindsTest, TheVolumeCopiesTheOwnersAttackStatsOnly) {
    auto* melee = MakeWith<MeleeAbility>();
    DamageArea* area = melee->DamageAreaComponent();
    ASSERT_TRUE(area);
    EXPECT_EQ(area->OwnerAbility(), melee);
    EXPECT_EQ(area->GetTargetLayer(), kEnemyMask);
    EXPECT_EQ(area->AttackerStatus().Strength, 33);
    EXPECT_EQ(area->AttackerStatus().CriticalMultiplier, 160);
    EXPECT_EQ(area->AttackerStatus().CharacterLayer, 8);
    // The owner has 99; the zero shows that the copy takes attack values and leaves the rest at
    // their defaults.
    EXPECT_EQ(area->AttackerStatus().Defense, 0);
    EXPECT_FALSE(melee->DamageAreaEnabled());
    EXPECT_EQ(melee->DamageAreaObject()->name, "BodyDamageArea");
    // A buff later does not reach the copy until the ability is set up again.
    fighter.character->CurrentCharacterStatus.Strength = 50;
    EXPECT_EQ(area->AttackerStatus().Strength, 33);
    melee->Initialize();
    EXPECT_EQ(area->AttackerStatus().Strength, 50);
}

TEST_F(MeleeKindsTest, AVolumeBuiltWithoutAnOwnerIsBoundWhenTheOwnerArrives) {
    eng::GameObject* summon = MakeObject("Summon");
    auto* melee = summon->AddComponent<MeleeAbility>();
    // The summon has no character when the ability wakes, so the volume exists but names no
    // ability yet.
    EXPECT_FALSE(melee->DamageAreaComponent()->OwnerAbility());
    auto* owner = MakeFighter(CharacterTypes::Player).character;
    melee->SetOwner(owner);
    // Runs after SetOwner, since this is the pass that binds the volume to the ability.
    melee->Initialize();
    EXPECT_EQ(melee->DamageAreaComponent()->OwnerAbility(), melee);
}

TEST_F(MeleeKindsTest, ACircleVolumeCarriesItsOffsetOnItsObject) {
    auto* melee = MakeWith<MeleeAbility>([](MeleeAbility& m) {
        m.DamageAreaShape = MeleeDamageAreaShapes::Circle;
        // The radius is half the x size, 2 / 2 = 1; the 5 in y is there to show that a circle
        // ignores it.
        m.AreaSize = {2.0f, 5.0f};
        m.AreaOffset = {1.5f, 0.5f};
    });
    auto* circle = melee->DamageAreaObject()->GetComponent<eng::CircleCollider2D>();
    ASSERT_TRUE(circle);
    EXPECT_FLOAT_EQ(circle->radius, 1.0f);
    // The offset is carried by the object's local position, so the collider's own must stay zero
    // or the shift would count twice.
    EXPECT_EQ(circle->offset, eng::Vector2(0.0f, 0.0f));
    EXPECT_EQ(melee->DamageAreaObject()->transform().localPosition(), eng::Vector3(1.5f, 0.5f, 0.0f));
}

TEST_F(MeleeKindsTest, TheSwingArmsOnlyWhenTheAnimationSaysSo) {
    auto* melee = MakeWith<MeleeAbility>([](MeleeAbility& m) {
        m.SkillValue = 1.5f;
        m.KnockbackForce = 4.0f;
    });
    melee->UseAbility();
    // Four frames of an attack in use, with the volume still off: UseAbility alone does not arm
    // it.
    RunFor(0.5f, kFrame);
    EXPECT_FALSE(melee->DamageAreaEnabled());
    melee->ActivateDamageArea = true;
    Step(kFrame);
    EXPECT_TRUE(melee->DamageAreaEnabled());
    // The flag works as a trigger, not as a switch: clearing it leaves the volume armed, and
    // StopAbility is what disarms it.
    melee->ActivateDamageArea = false;
    Step(kFrame);
    EXPECT_TRUE(melee->DamageAreaEnabled());  // on until the attack stops
    melee->StopAbility();
    EXPECT_FALSE(melee->DamageAreaEnabled());

    melee->MultiplySkillValue(2.0f);
    // The second call checks that factors do not pile up: each one applies to the original values,
    // giving 1.5 x 2 = 3 rather than 6, and 4 x 2 = 8 rather than 16.
    melee->MultiplySkillValue(2.0f);
    EXPECT_FLOAT_EQ(melee->SkillValue, 3.0f);
    EXPECT_FLOAT_EQ(melee->KnockbackForce, 8.0f);
}

TEST_F(MeleeKindsTest, AChargedStrikeWithoutAShotStrikesWithItsVolume) {
    auto* charge = MakeWith<ChargeAbility>();
    EXPECT_EQ(charge->DamageAreaComponent()->OwnerAbility(), charge);
    charge->UseAbility();
    charge->ActivateDamageArea = true;
    Step(kFrame);
    EXPECT_TRUE(charge->DamageAreaEnabled());
    charge->StopAbility();
    EXPECT_FALSE(charge->DamageAreaEnabled());
    // Stopping clears the flag too; left set, it could arm the volume again at the start of the
    // next use.
    EXPECT_FALSE(charge->ActivateDamageArea);
}

TEST_F(MeleeKindsTest, ARangedChargeKeepsItsVolumeUnboundAndOff) {
    auto* charge = MakeWith<ChargeAbility>([](ChargeAbility& c) {
        c.IsRangeAttack = true;
        c.SkillValue = 2.0f;
        c.Range = 6.0f;
        c.KnockbackForce = 3.0f;
    });
    // For a ranged charge the owner's character and stats go into the projectile data instead of
    // the volume.
    EXPECT_FALSE(charge->DamageAreaComponent()->OwnerAbility());
    EXPECT_EQ(charge->Projectile().Owner.get(), fighter.character);
    EXPECT_EQ(charge->Projectile().AttackerStatus.Strength, 33);
    EXPECT_FLOAT_EQ(charge->Projectile().Range, 6.0f);
    charge->UseAbility();
    // The same flag that arms the volume of a plain charge has no effect on it here.
    charge->ActivateDamageArea = true;
    Step(kFrame);
    EXPECT_FALSE(charge->DamageAreaEnabled());
}

TEST_F(MeleeKindsTest, TheLineArmsAndReArmsOnItsTimeline) {
    struct Row {
        const char* name;
        bool oneTime;
        const char* pattern;  // per frame of 0.125 s after use: 1 = armed
    };
    // The first character is 0.125 s after use. The re-armed line is off at 0.625, 1.25 and 1.875
    // s: these lie 0.625 s apart because exactly 0.5 s is not yet more than the interval, so the
    // switch waits one frame more.
    const Row rows[] = {
        // Armed from 0.25 s; off for a frame once more than 0.5 s passed since use or the
        // last re-arming; off for good from 2 s.
        {"re-armed", false, "01110111101111000"},
        {"one time", true, "01111111111111100"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* line = MakeWith<LineAbility>([&](LineAbility& l) {
            l.Duration = 3.0f;
            l.DelayActivateDamageArea = 0.25f;
            l.DamageDuration = 2.0f;
            l.DamageInterval = 0.5f;
            l.OneTimeDamage = row.oneTime;
        });
        // Not set by configure: the line ability marks itself as durational.
        EXPECT_TRUE(line->IsDurational);
        line->UseAbility();
        std::string got;
        for (size_t i = 0; i < std::string(row.pattern).size(); ++i) {
            Step(kFrame);
            got += line->DamageAreaEnabled() ? '1' : '0';
        }
        EXPECT_EQ(got, row.pattern);
        // The next row makes another fighter, so this line is ended before its own is left behind.
        line->StopAbility();
    }
}

TEST_F(MeleeKindsTest, TheLineRushesToItsClampedEnd) {
    MakeFloor(10.0f);  // a body 1 wide ends at 4.5 at most
    auto* line = MakeWith<LineAbility>([](LineAbility& l) {
        l.Range = 8.0f;
        l.Duration = 1.0f;
        l.DelayActivateDamageArea = 0.2f;
    });
    line->UseAbility();
    EXPECT_FLOAT_EQ(line->Velocity(), 10.0f);  // 8 over the 0.8 s window
    // The edge at 5 less half of the body's width. The speed still comes from the full range of 8,
    // so the body arrives early and waits at the clamped end.
    EXPECT_FLOAT_EQ(line->TargetPos().x, 4.5f);
    RunFor(1.5f, kFrame);
    EXPECT_FLOAT_EQ(fighter.body->transform().position().x, 4.5f);
    // The rush moves the parent and the body rides along, which is why both stand at the same x.
    EXPECT_FLOAT_EQ(fighter.root->transform().position().x, 4.5f);

    auto* still = MakeWith<LineAbility>([](LineAbility& l) {
        l.Range = 3.0f;
        l.Duration = 0.2f;
        l.DelayActivateDamageArea = 0.2f;
    });
    still->UseAbility();
    // The window is 0.2 - 0.2 = 0 s, and the range is not divided by it: the velocity stays at the
    // plain 3.
    EXPECT_FLOAT_EQ(still->Velocity(), 3.0f);
    RunFor(0.5f, kFrame);
    EXPECT_FLOAT_EQ(fighter.body->transform().position().x, 0.0f);  // an empty rush window
}

TEST_F(MeleeKindsTest, ALineOnAnObjectWithoutAParentRushesItself) {
    eng::GameObject* lone = MakeObject("Lone");
    auto* owner = lone->AddComponent<Character>();
    auto* line = lone->AddComponent<LineAbility>();
    // There is no fighter setup here, so the owner is named by hand and Initialize runs after the
    // fields are set.
    line->SetOwner(owner);
    line->Range = 2.0f;
    line->Duration = 1.0f;
    line->DelayActivateDamageArea = 0.0f;
    line->Initialize();
    line->UseAbility();
    RunFor(1.5f, kFrame);
    // 2 units a second; the frame that reaches the duration counts first and moves no more.
    EXPECT_FLOAT_EQ(lone->transform().position().x, 1.75f);
}

class TelegraphTest : public MeleeKindsTest {
protected:
    TelegraphTest() {
        lineTemplate = MakeObject("Line");
        lineTemplate->SetActive(false);
        auto* renderer = lineTemplate->AddComponent<eng::LineRenderer>();
        // Together with the 12 points and the alpha of 0.3, this gives the template leftovers that
        // a projection has to overwrite.
        renderer->loop = true;  // left so by the remote ability's ellipse
        renderer->SetPositionCount(12);
        renderer->startColor.a = 0.3f;
        MakeObject("Objects")->AddComponent<GeneralObjectManager>()->LineProjector = lineTemplate;
    }
    eng::GameObject* lineTemplate = nullptr;
};

TEST_F(TelegraphTest, TheLineRunsFromItsRightEndAndFadesOut) {
    auto* projection = MakeObject("Knight")->AddComponent<LineAttackProjection>();
    projection->Width = 0.5f;
    // A negative range points left: the line starts at the given x = 1 and ends at 1 - 2 = -1.
    projection->ProjectAttack(-2.0f, {1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "LineAttackProjection range -2.000000"));
    eng::GameObject* shown = projection->ShownLine();
    ASSERT_TRUE(shown);
    auto* line = shown->GetComponent<eng::LineRenderer>();
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_FALSE(line->loop);
    EXPECT_FLOAT_EQ(line->startColor.a, 1.0f);
    EXPECT_FLOAT_EQ(line->startWidth, 0.5f);
    EXPECT_EQ(line->GetPosition(0), eng::Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(line->GetPosition(1), eng::Vector3(-1.0f, 0.0f, 0.0f));

    projection->StopProjection();
    Step(0.1f);
    EXPECT_FLOAT_EQ(line->startColor.a, 1.0f);  // the fade's first frame
    Step(0.1f);
    EXPECT_TRUE(projection->IsFading());
    EXPECT_LT(line->startColor.a, 1.0f);
    // After two more frames the line is back in the pool. Its alpha is put back to 1 on the way,
    // so that the next user does not get a transparent line.
    RunFor(0.2f, 0.1f);
    EXPECT_FALSE(projection->ShownLine());
    EXPECT_TRUE(eng::Pool::IsPooled(shown));
    EXPECT_FLOAT_EQ(line->startColor.a, 1.0f);
}

TEST_F(TelegraphTest, ALineFadingWhenItsAbilityIsDisabledGoesBackToThePool) {
    auto* line = MakeWith<LineAbility>([](LineAbility& l) { l.Range = 2.0f; });
    // The projection joins a body whose ability has already woken, so the body is switched off
    // while it is added and Initialize runs again before use.
    fighter.body->SetActive(false);
    fighter.body->AddComponent<LineAttackProjection>();
    fighter.body->SetActive(true);
    line->Initialize();
    line->UseAbility();
    auto* projection = fighter.body->GetComponent<LineAttackProjection>();
    eng::GameObject* shown = projection->ShownLine();
    ASSERT_TRUE(shown);
    line->StopAbility();
    // Short enough to leave the fade under way, which is the state the disable has to deal with.
    Step(0.05f);
    ASSERT_TRUE(projection->IsFading());
    line->SetEnabled(false);
    // Checked without another step: disabling returns the line at once, as the rest of the fade
    // would not be carried on.
    EXPECT_TRUE(eng::Pool::IsPooled(shown));
    EXPECT_FALSE(projection->ShownLine());
}

}  // namespace
}  // namespace game::testing
