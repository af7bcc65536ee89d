/*
 * Checks the ground fighters move on: the walkable box of the current round, the foot that carries
 * a knight along, slippery floors and zones that suppress knockback. The fixture builds floors, a
 * level with a chosen round and a knight whose foot is a separate physics body. Control runs from
 * the foot's velocity through the physics step to FootCollider, which moves the knight's root
 * after clamping to the walkable box. The slippery floor tests change that foot's velocity, while
 * the knockback tests use fighters with a box on their own body. Floors and level have to exist
 * before the steps that should be clamped by them.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/characters/DashState.h"
#include "game/characters/Floor.h"
#include "game/characters/FootCollider.h"
#include "game/characters/NoKnockbackArea.h"
#include "game/characters/SlipperyFloor.h"
#include "game/characters/WalkableFloor.h"
#include "game/stages/LevelManager.h"
#include "tests/game/StateOnlyLevel.h"
#include "tests/game/characters/FighterFixture.h"

namespace game::testing {
namespace {

class WalkableFloorTest : public FighterFixture {
protected:
    // Each box becomes one Floor, added in the order given. The position in FloorList is what the
    // round id selects, so the second box belongs to round 1.
    WalkableFloor* MakeFloors(const std::vector<eng::Bounds>& boxes) {
        auto* walkable = MakeObject("Walkable Floor")->AddComponent<WalkableFloor>();
        for (const eng::Bounds& box : boxes) {
            auto* floor = MakeObject("Floor")->AddComponent<Floor>();
            floor->WalkableArea = box;
            walkable->FloorList.emplace_back(floor);
        }
        return walkable;
    }
    LevelManager* MakeLevel(int round) {
        auto* level = MakeStateOnlyLevel(log);
        level->CurrentActiveRoundId = round;
        return level;
    }
    // A knight with a foot: the foot a dynamic body 0.5 below the root, without gravity.
    struct Footed {
        Fighter knight;
        eng::GameObject* foot = nullptr;
        eng::Rigidbody2D* body = nullptr;
        FootCollider* collider = nullptr;
    };
    Footed MakeFootedKnight(eng::Vector3 at) {
        Footed k;
        k.knight = MakeFighter(CharacterTypes::Player, [](Fighter& f) {
            f.controller->CharacterBounds = eng::Bounds({0, 0, 0}, {1, 1.5f, 0});
            f.character->CurrentCharacterStatus.Speed = 5.0f;
        });
        k.knight.root->transform().SetPosition(at);
        k.foot = MakeObject("Foot");
        k.foot->tag = "Foot";
        // The foot is switched on again only once its parent, body, box and FootCollider are all
        // in place, so it never runs half built.
        k.foot->SetActive(false);
        k.foot->transform().SetParent(&k.knight.root->transform());
        // The foot hangs 0.5 below the root, so a knight placed at y 2.5 has his foot at y 2.
        // Expected root heights in the tests add this 0.5 back.
        k.foot->transform().SetLocalPosition({0, -0.5f, 0});
        k.body = k.foot->AddComponent<eng::Rigidbody2D>();
        k.body->gravityScale = 0.0f;
        k.foot->AddComponent<eng::BoxCollider2D>()->size = {0.5f, 0.2f};
        k.collider = k.foot->AddComponent<FootCollider>();
        k.foot->SetActive(true);
        return k;
    }
};

TEST_F(WalkableFloorTest, TheAreaIsTheFloorOfTheCurrentRoundOrTheZeroBox) {
    const eng::Bounds a({0, 0, 0}, {10, 4, 0}), b({20, 0, 0}, {12, 4, 0}), c({40, 1, 0}, {8, 2, 0});
    WalkableFloor* walkable = MakeFloors({a, b, c});
    EXPECT_EQ(walkable->CurrentWalkableArea(), eng::Bounds());  // no level manager
    LevelManager* level = MakeLevel(1);
    EXPECT_EQ(walkable->CurrentWalkableArea(), b);
    // With three floors the valid ids are 0 to 2. One past the end and a negative id must both
    // give the zero box instead of reading outside the list.
    for (int round : {3, -1}) {
        level->CurrentActiveRoundId = round;
        EXPECT_EQ(walkable->CurrentWalkableArea(), eng::Bounds()) << round;
    }
}

TEST_F(WalkableFloorTest, BodiesStayInsideByWidthAndByThirdAndFifthOfHeight) {
    const eng::Bounds box({5, 2, 0}, {10, 4, 0});  // x 0..10, y 0..4
    const eng::Vector3 size(1.0f, 1.5f, 0.0f);
    struct Row {
        eng::Vector3 in, out;
    };
    // For a size of 1 × 1.5 the margins are 0.5 at the sides (half the width), 0.5 at the bottom
    // (a third of the height) and 0.3 beyond the top (a fifth). That gives x 0.5 to 9.5 and y 0.5
    // to 4.3, so y 9 ends at 4.3. The last row is inside already and shows that z passes through
    // untouched.
    const Row rows[] = {
        {{-3, 2, 0}, {0.5f, 2, 0}},  {{12, 2, 0}, {9.5f, 2, 0}},  {{5, -1, 0}, {5, 0.5f, 0}},
        {{5, 9, 0}, {5, 4.3f, 0}},   {{4, 3, 7}, {4, 3, 7}},
    };
    for (const Row& row : rows) {
        const eng::Vector3 p = ClampToWalkableArea(row.in, box, size);
        EXPECT_NEAR(p.x, row.out.x, 1e-5f);
        EXPECT_NEAR(p.y, row.out.y, 1e-5f);
        EXPECT_FLOAT_EQ(p.z, row.out.z);
    }
}

TEST_F(WalkableFloorTest, AFloorsOwnBoxIsCentredOnItsObject) {
    auto* floor = MakeObject("Floor")->AddComponent<Floor>();
    floor->WalkableArea = eng::Bounds({1, 1, 0}, {6, 3, 0});
    floor->transform().SetPosition({10, 2, 0});
    // The centre comes from the object's position and only the size from the authored box, so the
    // authored centre (1, 1) has no effect on the result.
    EXPECT_EQ(floor->GetWalkableArea(), eng::Bounds({10, 2, 0}, {6, 3, 0}));
    EXPECT_EQ(floor->WalkableArea.center, eng::Vector3(1, 1, 0));  // the authored box stays
}

TEST_F(WalkableFloorTest, AFootStandingStillMovesNothing) {
    MakeFloors({eng::Bounds({50, 50, 0}, {2, 2, 0})});  // would pull the knight far away
    MakeLevel(0);
    Footed k = MakeFootedKnight({0, 0, 0});
    RunFor(0.1f, 0.02f);
    EXPECT_EQ(k.knight.root->transform().position(), eng::Vector3(0, 0, 0));
}

TEST_F(WalkableFloorTest, AMovingFootCarriesTheKnightAndKeepsHimOnTheFloor) {
    MakeFloors({eng::Bounds({5, 2, 0}, {10, 4, 0})});
    MakeLevel(0);
    Footed k = MakeFootedKnight({8, 2.5f, 0});
    // At 0.2 a step the foot would travel 5 units in half a second, from 8 to 13, well past the
    // right edge at 10. The run is thus long enough to reach the clamp and stay there.
    k.body->velocity = {10.0f, 0.0f};
    RunFor(0.5f, 0.02f);
    // Each physics step the root is put at the foot clamped to 9.5 (half the knight's width
    // inside the edge) and 0.5 above it; the body then carries the foot one step (0.2) on.
    EXPECT_NEAR(k.knight.root->transform().position().x, 9.5f, 1e-4f);
    EXPECT_NEAR(k.knight.root->transform().position().y, 2.5f, 1e-4f);
    EXPECT_NEAR(k.foot->transform().position().x, 9.7f, 1e-4f);
}

TEST_F(WalkableFloorTest, AnObstacleToTheRightIsToldAndTheFlagsClearWhenItEnds) {
    Footed k = MakeFootedKnight({0, 0.5f, 0});
    eng::GameObject* wall = MakeObject("Wall");
    wall->tag = "Obstacle";
    // The wall's left edge lies at 0.1 and the foot's right edge at 0.25, so they overlap by 0.15
    // from the start. The foot is at y 0, level with the wall's centre, which makes the contact a
    // sideways one.
    wall->transform().SetPosition({0.6f, 0, 0});
    auto* box = wall->AddComponent<eng::BoxCollider2D>();
    box->size = {1.0f, 1.0f};
    Step(0.02f);
    EXPECT_TRUE(k.collider->ObstacleRight);
    EXPECT_FALSE(k.collider->ObstacleLeft);
    EXPECT_EQ(k.collider->ContactCount(), 1);
    // The physics pushed the foot left; the root followed.
    EXPECT_LT(k.knight.root->transform().position().x, 0.0f);
    // The contact ends because the box is switched off, not because the bodies move apart. Count
    // and flags have to be cleared in this case too, or the knight would stay blocked by a wall
    // that is gone.
    box->SetEnabled(false);
    Step(0.02f);
    EXPECT_EQ(k.collider->ContactCount(), 0);
    EXPECT_FALSE(k.collider->ObstacleRight || k.collider->ObstacleLeft || k.collider->ObstacleTop ||
                 k.collider->ObstacleBottom);
}

class SlipperyFloorTest : public WalkableFloorTest {
protected:
    // The zone has no collider of its own here: the foot is handed to it as it enters.
    SlipperyFloor* Enter(Footed& k) {
        auto* ice = MakeObject("Ice")->AddComponent<SlipperyFloor>();
        ice->OnTriggerEnter2D(*k.foot->GetComponent<eng::BoxCollider2D>());
        return ice;
    }
};

TEST_F(SlipperyFloorTest, TheStickPushesWithSlipOrResistanceForce) {
    struct Row {
        float stick, velocity, after;  // one physics step of 0.02 s, mass 1
    };
    // The force is 7 when the stick points against the slide and 15 otherwise, also from rest. The
    // change in one step is force times 0.02 at mass 1: 0.14 or 0.3. So -1 becomes -0.86, and 1
    // becomes 1.3 with the stick and 0.86 against it.
    const Row rows[] = {
        {1.0f, -1.0f, -1.0f + 7.0f * 0.02f},  // against the slide
        {1.0f, 0.0f, 15.0f * 0.02f},
        {1.0f, 1.0f, 1.0f + 15.0f * 0.02f},
        {-1.0f, 1.0f, 1.0f - 7.0f * 0.02f},
        {-1.0f, 0.0f, -15.0f * 0.02f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.velocity);
        Footed k = MakeFootedKnight({0, 0, 0});
        Enter(k);
        SetStick(row.stick, 0.0f);
        k.body->velocity = {row.velocity, 0.0f};
        Step(0.02f);
        EXPECT_NEAR(k.body->velocity.x, row.after, 1e-5f);
    }
}

TEST_F(SlipperyFloorTest, WithTheStickAtRestTheSlideDiesAwayAtOneUnitPerSecondSquared) {
    Footed k = MakeFootedKnight({0, 0, 0});
    Enter(k);
    k.body->velocity = {2.0f, 0.0f};
    // Steps of 0.125 are exact in binary and eight make a second, so the decay adds up without
    // rounding: 2 falls to 1 and then to exactly 0. The last half second shows that the slide
    // stops there and doesn't turn negative.
    RunFor(1.0f, 0.125f);
    EXPECT_FLOAT_EQ(k.body->velocity.x, 1.0f);
    RunFor(1.0f, 0.125f);
    EXPECT_EQ(k.body->velocity, eng::Vector2(0.0f, 0.0f));
    RunFor(0.5f, 0.125f);
    EXPECT_EQ(k.body->velocity, eng::Vector2(0.0f, 0.0f));
}

TEST_F(SlipperyFloorTest, LeavingStopsTheSlide) {
    Footed k = MakeFootedKnight({0, 0, 0});
    SlipperyFloor* ice = Enter(k);
    k.body->velocity = {3.0f, 0.0f};
    // The zone itself zeroes the velocity on exit; no physics step runs between this call and the
    // check.
    ice->OnTriggerExit2D(*k.foot->GetComponent<eng::BoxCollider2D>());
    EXPECT_EQ(k.body->velocity, eng::Vector2(0.0f, 0.0f));
    k.body->velocity = {3.0f, 0.0f};
    Step(0.125f);
    EXPECT_FLOAT_EQ(k.body->velocity.x, 3.0f);  // forgotten: no more decay
}

class NoKnockbackAreaTest : public WalkableFloorTest {
protected:
    // The mask holds one bit per layer, so 1 << 8 selects layer 8 alone. The box is a trigger,
    // which reports fighters without pushing them.
    NoKnockbackArea* MakeZone(eng::Vector3 at, int mask) {
        eng::GameObject* zone = MakeObject("No Knockback");
        zone->transform().SetPosition(at);
        auto* box = zone->AddComponent<eng::BoxCollider2D>();
        box->isTrigger = true;
        box->size = {2.0f, 2.0f};
        auto* area = zone->AddComponent<NoKnockbackArea>();
        area->TargetLayer = mask;
        return area;
    }
    Fighter MakeBodied(int layer) {
        return MakeFighter(CharacterTypes::Player, [layer](Fighter& f) {
            f.body->layer = layer;
            f.body->AddComponent<eng::BoxCollider2D>()->size = {0.5f, 0.5f};
            f.controller->CharacterBounds = eng::Bounds({0, 0, 0}, {1, 1.5f, 0});
            f.character->CurrentCharacterStatus.Speed = 5.0f;
        });
    }
};

TEST_F(NoKnockbackAreaTest, OnlyFightersOfTheTargetLayersAreMarked) {
    MakeZone({0, 0, 0}, 1 << 8);
    // Both fighters are made as players in the same way and differ only in layer, so the layer
    // alone decides who is marked.
    Fighter player = MakeBodied(8);
    Fighter enemy = MakeBodied(9);
    Step(0.02f);
    EXPECT_TRUE(player.controller->NoKnockback());
    EXPECT_FALSE(enemy.controller->NoKnockback());
}

TEST_F(NoKnockbackAreaTest, AKnightWhoDashesOutCanBeKnockedBackAfterwards) {
    // The floor reaches from -50 to 50, so the dash isn't cut short by the walkable area before it
    // has left the 2 × 2 zone.
    MakeFloors({eng::Bounds({0, 0, 0}, {100, 20, 0})});
    MakeLevel(0);
    MakeZone({0, 0, 0}, 1 << 8);
    Fighter knight = MakeBodied(8);
    Step(0.02f);
    ASSERT_TRUE(knight.controller->NoKnockback());
    DashState dash(*knight.character);
    knight.controller->stateMachine().ExecuteState(&dash);
    for (int i = 0; i < 5; ++i) Step(0.02f);
    // He left the zone on the invincible layer, still dashing.
    ASSERT_EQ(knight.controller->stateMachine().CurrentState(), &dash);
    // Layer 22 isn't in the zone's mask. Leaving must clear the flag all the same; if the mask
    // were applied on exit as well, the knight would stay immune to knockback for good.
    EXPECT_EQ(knight.body->layer, 22);
    EXPECT_FALSE(knight.controller->NoKnockback());
    for (int i = 0; i < 5; ++i) Step(0.02f);
    EXPECT_EQ(knight.body->layer, 8);
    EXPECT_FALSE(knight.controller->NoKnockback());
}

TEST_F(NoKnockbackAreaTest, TheFlagStartsClearWhenTheFighterIsEnabledAgain) {
    MakeZone({0, 0, 0}, 1 << 8);
    Fighter knight = MakeBodied(8);
    Step(0.02f);
    ASSERT_TRUE(knight.controller->NoKnockback());
    // The fighter is moved while the body is off, and no physics step runs before it is on again.
    // The flag has to be clear at once, without waiting for the zone to report an exit. At x 30 he
    // is far outside, so the next step must not set it again.
    knight.body->SetActive(false);
    knight.root->transform().SetPosition({30, 0, 0});
    knight.body->SetActive(true);
    EXPECT_FALSE(knight.controller->NoKnockback());
    Step(0.02f);
    EXPECT_FALSE(knight.controller->NoKnockback());
}

}  // namespace
}  // namespace game::testing
