/*
 * Checks where the knight's finisher puts its damage box and what it binds to that box. The box
 * size comes from the camera, and its centre follows the knight but is clamped to the current
 * floor. A test makes the floor first if it needs one, then calls MakeKnight, which sets the
 * camera before the ability is built, and then moves the knight and lets the ability place its box
 * again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "game/characters/Floor.h"
#include "game/characters/WalkableFloor.h"
#include "game/combat/HeavensRoar.h"
#include "tests/game/StateOnlyLevel.h"
#include "tests/game/combat/UltimateFixture.h"

namespace game::testing {
namespace {

// The knight's finisher over a floor 20 x 6 around the origin, or another size.
class HeavensRoarTest : public UltimateFixture {
protected:
    // Bounds takes a centre and a full size, so {20, 6, 0} reaches from -10 to 10 and from -3 to
    // 3.
    void MakeFloor(eng::Vector3 size) {
        MakeStateOnlyLevel(log);
        auto* floor = MakeObject("Floor")->AddComponent<Floor>();
        floor->WalkableArea = eng::Bounds(eng::Vector3(0, 0, 0), size);
        MakeObject("Walkable Floor")->AddComponent<WalkableFloor>()->FloorList.push_back(floor);
    }
    // The camera decides the box: (aspect x size, size).
    HeavensRoar* MakeKnight(float aspect, float orthoSize) {
        mainCamera->aspect = aspect;
        mainCamera->orthographicSize = orthoSize;
        // The template must be complete, with its area and thunder assigned, before
        // MakeUltimateFighter receives it.
        ultimateTemplate = MakeUltimateTemplate<HeavensRoar>();
        eng::GameObject* area = Child(*ultimateTemplate, "Damage Area");
        area->AddComponent<eng::BoxCollider2D>()->isTrigger = true;
        area->AddComponent<DamageArea>();
        eng::GameObject* thunder = Child(*ultimateTemplate, "Thunder");
        auto* roarTemplate = ultimateTemplate->GetComponent<HeavensRoar>();
        roarTemplate->DamageAreaObject = area;
        roarTemplate->ThunderParticle = thunder;
        roarTemplate->ThunderParticleRelativePos = {0, 1, 0};
        knight = MakeUltimateFighter(CharacterTypes::Player, ultimateTemplate.get(), &ultimate, "Knight");
        Step(0.125f);
        // The cast gives null if the attack is of another kind, so a test can assert on the
        // result.
        return dynamic_cast<HeavensRoar*>(ultimate->Attack());
    }
    // The knight's root is moved first because EarlyProcess reads the position at the time of the
    // call.
    eng::Vector3 AreaAfterUseAt(HeavensRoar& roar, eng::Vector3 at) {
        knight.root->transform().SetPosition(at);
        roar.EarlyProcess();
        return roar.DamageAreaObject->transform().position();
    }

    std::unique_ptr<eng::GameObject> ultimateTemplate;
    UltimateAbility* ultimate = nullptr;
    Fighter knight;
};

TEST_F(HeavensRoarTest, TheBoxIsHalfTheViewAndBoundToTheAbility) {
    HeavensRoar* roar = MakeKnight(2.0f, 3.0f);
    ASSERT_NE(roar, nullptr);
    // An orthographic size of 3 is half the view's height, so the view is 12 x 6 and the box, half
    // of it each way, is 6 x 3.
    EXPECT_EQ(roar->AreaBox()->size, eng::Vector2(6, 3));
    EXPECT_EQ(roar->Area()->OwnerAbility(), ultimate);
    const CharacterStatus& stats = knight.character->CurrentCharacterStatus;
    CharacterStatus expected;  // only the four attack values are copied
    expected.CharacterLayer = stats.CharacterLayer;
    expected.Strength = stats.Strength;
    expected.CriticalRate = stats.CriticalRate;
    expected.CriticalMultiplier = stats.CriticalMultiplier;
    ASSERT_EQ(stats.Strength, 10);
    // Without a non-zero defense on the knight, the comparison of whole statuses below could not
    // show that defense is left out.
    ASSERT_GT(stats.Defense, 0);  // not copied
    EXPECT_EQ(roar->Area()->AttackerStatus(), expected);

    roar->UseUltimate(1 << 9);
    EXPECT_EQ(roar->Area()->GetTargetLayer(), 1 << 9);
    EXPECT_EQ(roar->Area()->GetForceDirection(), DamageArea::ForceDirection::SameAsCharacterFacing);
    EXPECT_TRUE(roar->Director()->isPlaying());
}

TEST_F(HeavensRoarTest, AtTheFloorsEdgeTheBoxIsPulledInside) {
    MakeFloor({20, 6, 0});
    HeavensRoar* roar = MakeKnight(2.0f, 2.0f);  // box 4 x 2: x within [-8, 8], y within [-2, 2]
    struct Row {
        eng::Vector3 owner;
        eng::Vector3 area;
    };
    // At x = 9.5 the half width of 2 would reach 11.5, past the edge at 10, so the centre goes
    // back to 10 - 2 = 8; y = 2.5 goes back to 3 - 1 = 2. The second row does the same at the
    // lower edges, and the third is inside and stays put.
    for (const Row& row : {Row{{9.5f, 2.5f, 0}, {8, 2, 0}}, Row{{-9, -2.8f, 0}, {-8, -2, 0}},
                           Row{{1, 0.5f, 0}, {1, 0.5f, 0}}}) {
        SCOPED_TRACE(row.owner.x);
        EXPECT_EQ(AreaAfterUseAt(*roar, row.owner), row.area);
    }
    // Taken after the last row: the box at (1, 0.5) plus the relative position (0, 1).
    EXPECT_EQ(roar->ThunderParticle->transform().position(), eng::Vector3(1, 1.5f, 0));
}

TEST_F(HeavensRoarTest, ABoxLargerThanTheFloorLiesAgainstOneEdge) {
    MakeFloor({10, 4, 0});
    // Box 15 x 5 on a floor from (-5, -2) to (5, 2): the lower bounds 2.5 and 0.5 lie above
    // the upper ones -2.5 and -0.5.
    HeavensRoar* roar = MakeKnight(3.0f, 5.0f);
    struct Row {
        eng::Vector3 owner;
        eng::Vector3 area;
    };
    // Below the lower bound: the left (lower) edge on the floor's; else the right (upper) one.
    for (const Row& row : {Row{{1, 0, 0}, {2.5f, 0.5f, 0}}, Row{{3, 1, 0}, {-2.5f, -0.5f, 0}},
                           Row{{2.5f, 0.5f, 0}, {-2.5f, -0.5f, 0}}}) {
        SCOPED_TRACE(row.owner.x);
        EXPECT_EQ(AreaAfterUseAt(*roar, row.owner), row.area);
    }
}

TEST_F(HeavensRoarTest, WithoutAFloorTheBoxStaysOnTheKnight) {
    // MakeFloor is not called, so there are no bounds to clamp to.
    HeavensRoar* roar = MakeKnight(2.0f, 2.0f);
    EXPECT_EQ(AreaAfterUseAt(*roar, {30, -4, 0}), eng::Vector3(30, -4, 0));
}

}  // namespace
}  // namespace game::testing
