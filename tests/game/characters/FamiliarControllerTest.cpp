/*
 * Runs a familiar beside an owner and checks when it follows, fights, returns or stays put.
 * MakeOwner, MakePet and MakeEnemy build the three parties in code on a large floor, and
 * InitializeFamiliar then ties the familiar to its owner's station. From there the tests mostly
 * advance time and watch the action, target, combat mode and patrol box that result. Where the
 * moment of an attack matters, they listen to OnActionChange instead of polling. Tests with
 * several rows switch the old fighters off at the end of a row, so that they cannot affect the
 * next one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/characters/Floor.h"
#include "game/characters/FamiliarController.h"
#include "game/characters/WalkableFloor.h"
#include "game/progression/FamiliarEquip.h"
#include "game/stages/LevelManager.h"
#include "tests/game/StateOnlyLevel.h"
#include "tests/game/characters/FighterFixture.h"

namespace game::testing {
namespace {

using Action = CharacterStates::ActionState;
using Dir = DamageArea::ForceDirection;

// Each party has a layer of its own, so the mask 1 << kEnemyLayer matches enemies but neither the
// knight nor the familiar itself.
constexpr int kPlayerLayer = 8;
constexpr int kEnemyLayer = 9;
constexpr int kFamiliarLayer = 10;

// equip, flying and ground stay null when the owner is made without a FamiliarEquip.
struct Owner {
    eng::GameObject* root = nullptr;
    Character* character = nullptr;
    FamiliarEquip* equip = nullptr;
    eng::Transform* flying = nullptr;
    eng::Transform* ground = nullptr;
};

struct Pet {
    eng::GameObject* root = nullptr;
    Character* character = nullptr;
    FamiliarController* controller = nullptr;
    Ability* ability = nullptr;
    AbilityHandle* handle = nullptr;
};

// A floor of 100 × 20 around the origin, a knight with both stations under his root, and
// enemies with a 1 × 1 body.
class FamiliarControllerTest : public FighterFixture {
protected:
    FamiliarControllerTest() {
        level = MakeStateOnlyLevel(log);
        level->BattleReady = true;
        auto* floor = MakeObject("Floor")->AddComponent<Floor>();
        // Covers x -50 to 50 and y -10 to 10. The leash test expects exactly this size as the
        // patrol box during combat.
        floor->WalkableArea = eng::Bounds({0, 0, 0}, {100, 20, 0});
        MakeObject("Walkable")->AddComponent<WalkableFloor>()->FloorList.emplace_back(floor);
    }

    Owner MakeOwner(const eng::Vector3& at, bool withEquip = true) {
        Owner o;
        o.root = MakeObject("Knight");
        o.root->transform().SetPosition(at);
        eng::GameObject* body = MakeObject("Body");
        // The body stays inactive until the stations are assigned, so its components wake up fully
        // configured.
        body->SetActive(false);
        body->layer = kPlayerLayer;
        body->transform().SetParent(&o.root->transform(), false);
        o.character = body->AddComponent<Character>();
        o.character->CharacterType = CharacterTypes::Player;
        if (withEquip) {
            o.equip = body->AddComponent<FamiliarEquip>();
            eng::GameObject* flying = MakeObject("Flying Station");
            flying->transform().SetParent(&o.root->transform(), false);
            // Both stations sit 1.5 behind a knight who faces right, the flying one 2 higher. A
            // knight at x 1.5 therefore puts the ground station at x 0, which several tests use so
            // that a familiar at the origin has no way to go.
            flying->transform().SetLocalPosition({-1.5f, 2.0f, 0.0f});
            eng::GameObject* ground = MakeObject("Ground Station");
            ground->transform().SetParent(&o.root->transform(), false);
            ground->transform().SetLocalPosition({-1.5f, 0.0f, 0.0f});
            o.flying = &flying->transform();
            o.ground = &ground->transform();
            o.equip->FlyingStation = o.flying;
            o.equip->GroundStation = o.ground;
        }
        body->SetActive(true);
        return o;
    }

    // The defaults give a familiar that reaches an enemy 2 units away and attacks from its own
    // height. The height argument sets the controller's body bounds, and a tall body counts as
    // level with an enemy above or below it.
    Pet MakePet(const eng::Vector3& at, FamiliarController::FamiliarType type, float range = 2.0f,
                float minHeight = -1.0f, float height = 1.0f) {
        Pet p;
        p.root = MakeObject("Radoro Vud");
        p.root->transform().SetPosition(at);
        eng::GameObject* body = MakeObject("Body");
        body->SetActive(false);
        body->layer = kFamiliarLayer;
        body->transform().SetParent(&p.root->transform(), false);
        body->AddComponent<eng::Animator>()->SetRuntimeAnimatorController(FighterController());
        p.character = body->AddComponent<Character>();
        p.character->CharacterType = CharacterTypes::Familiar;
        p.character->CurrentCharacterStatus.Speed = 5.0f;
        p.character->CurrentCharacterStatus.MaxHealth = 1000;
        p.character->CurrentCharacterStatus.Defense = 5;
        // Copied after speed, health and defence are set, so that the normal and the current
        // status agree.
        p.character->CharacterStatusNormal = p.character->CurrentCharacterStatus;
        p.character->CurrentHealth = 1000;
        p.controller = body->AddComponent<FamiliarController>();
        p.controller->Type = type;
        p.controller->UseColliderBounds = false;
        p.controller->CharacterBounds = eng::Bounds({0, 0, 0}, {1, height, 0});
        // Beyond this distance opponents are ignored, and a familiar that is already fighting
        // gives up.
        p.controller->MaxDistanceToOwner = 8.0f;
        // The box used outside combat; its size has to come back when combat ends.
        p.controller->PatrolArea = eng::Bounds({0, 0, 0}, {6, 6, 0});
        p.controller->TargetLayerMask = 1 << kEnemyLayer;
        // With 1, a single hit is enough to knock the familiar back, which the knockback test
        // relies on.
        p.controller->HitUntilKnockback = 1;
        body->AddComponent<StatusEffectEquip>();
        p.ability = body->AddComponent<Ability>();
        p.ability->Range = range;
        p.ability->MinHeight = minHeight;
        p.ability->TargetLayerMask = 1 << kEnemyLayer;
        p.handle = body->AddComponent<AbilityHandle>();
        p.handle->AbilityDataList.push_back(AbilityData{p.ability, 1});
        body->SetActive(true);
        return p;
    }

    Fighter MakeEnemy(const eng::Vector3& at) {
        Fighter e = MakeFighter(CharacterTypes::Enemy, [](Fighter& f) {
            f.body->layer = kEnemyLayer;
            auto* box = f.body->AddComponent<eng::BoxCollider2D>();
            box->size = eng::Vector2(1.0f, 1.0f);
            box->isTrigger = true;
            f.character->CurrentCharacterStatus.MaxHealth = 100;
            f.character->CurrentHealth = 100;
        }, "Slime");
        // Positioned after MakeFighter has built it, so the enemy is at its place before the next
        // Step.
        e.root->transform().SetPosition(at);
        return e;
    }

    static eng::Vector3 At(const Character& c) { return c.transform().position(); }
    static void ExpectAt(const eng::Vector3& a, float x, float y) {
        EXPECT_NEAR(a.x, x, 1e-3f);
        EXPECT_NEAR(a.y, y, 1e-3f);
    }
    LevelManager* level = nullptr;
};

// The familiar starts at (3, 1) and has to reach x -1.5 at the height of its station. That is
// about 4.6 units for the flying kind, so 2 s at speed 5 leave ample time. It ends up facing left
// because it walked left, and after the knight turns it walks 3 units to the right and faces
// right.
TEST_F(FamiliarControllerTest, EachKindFollowsItsOwnStationAndWalksToTheOtherSideWhenTheKnightTurns) {
    struct Row {
        FamiliarController::FamiliarType type;
        float stationY;
    };
    for (const Row row : {Row{FamiliarController::FamiliarType::Fly, 2.0f}, Row{FamiliarController::FamiliarType::Ground, 0.0f}}) {
        SCOPED_TRACE(static_cast<int>(row.type));
        Owner knight = MakeOwner({0.0f, 0.0f, 0.0f});
        Pet pet = MakePet({3.0f, 1.0f, 0.0f}, row.type);
        pet.controller->InitializeFamiliar(*knight.character);
        EXPECT_EQ(pet.controller->Station(), row.type == FamiliarController::FamiliarType::Fly ? knight.flying : knight.ground);
        RunFor(2.0f);
        ExpectAt(At(*pet.character), -1.5f, row.stationY);
        EXPECT_EQ(pet.character->CharacterCurrentAction(), Action::Idle);
        EXPECT_EQ(pet.character->CurrentFacing(), CharacterFacing::Left);

        knight.character->SetCurrentFacing(CharacterFacing::Left);
        // Checked without a Step: turning the knight mirrors the stations at once, and the
        // familiar walks after them later.
        EXPECT_EQ(knight.flying->localPosition(), eng::Vector3(1.5f, 2.0f, 0.0f));
        EXPECT_EQ(knight.ground->localPosition(), eng::Vector3(1.5f, 0.0f, 0.0f));
        RunFor(2.0f);
        ExpectAt(At(*pet.character), 1.5f, row.stationY);
        EXPECT_EQ(pet.character->CurrentFacing(), CharacterFacing::Right);
        knight.root->SetActive(false);
        pet.root->SetActive(false);
    }
}

// The first part starts out of reach: the knight is 10 away with a limit of 8, so the enemy 1 unit
// beside the familiar is ignored. The second part starts combat near the knight and then moves him
// away, which has to end it and undo what it changed.
TEST_F(FamiliarControllerTest, BeyondTheLeashOpponentsAreIgnoredAndInCombatTheFamiliarComesBack) {
    {
        Owner knight = MakeOwner({0.0f, 0.0f, 0.0f});
        Pet far = MakePet({10.0f, 0.0f, 0.0f}, FamiliarController::FamiliarType::Ground);
        far.controller->InitializeFamiliar(*knight.character);
        // The 6 by 6 box around x 10 covers 7 to 13, so only the leash can keep this enemy from
        // being noticed.
        Fighter enemy = MakeEnemy({11.0f, 0.0f, 0.0f});  // inside its patrol box
        Step();
        EXPECT_FALSE(far.controller->CombatMode());
        EXPECT_EQ(far.character->CharacterCurrentAction(), Action::Move);  // on its way to the knight
        knight.root->SetActive(false);
        far.root->SetActive(false);
        enemy.root->SetActive(false);
    }
    Owner knight = MakeOwner({1.5f, 0.0f, 0.0f});  // the ground station is at the origin
    Pet pet = MakePet({0.0f, 0.0f, 0.0f}, FamiliarController::FamiliarType::Ground);
    pet.controller->InitializeFamiliar(*knight.character);
    MakeEnemy({1.0f, 0.0f, 0.0f});
    Step();
    ASSERT_TRUE(pet.controller->CombatMode());
    // In combat the patrol box covers the whole floor.
    EXPECT_EQ(pet.controller->PatrolArea.size(), eng::Vector3(100.0f, 20.0f, 0.0f));
    // Combat mode begins with the first Step but a target may be picked later, hence the separate
    // wait. Without it the check for a dropped target could pass with none ever chosen.
    ASSERT_TRUE(RunUntil([&] { return pet.controller->Target() != nullptr; }, 1.0f));
    knight.root->transform().SetPosition({-8.0f, 0.0f, 0.0f});  // the leash distance
    ASSERT_TRUE(RunUntil([&] { return !pet.controller->CombatMode(); }, 2.0f));
    EXPECT_EQ(pet.controller->Target(), nullptr);
    EXPECT_EQ(pet.controller->PatrolArea.size(), eng::Vector3(6.0f, 6.0f, 0.0f));
}

// Records the times at which attacks begin and compares the gaps: the second attack follows within
// 1 s, the third only after more than 2 s.
TEST_F(FamiliarControllerTest, AttacksComeInRowsOfTwoWithMoreThanTwoSecondsBeforeTheNextRow) {
    Owner knight = MakeOwner({1.5f, 0.0f, 0.0f});  // the ground station is at the origin
    Pet pet = MakePet({0.0f, 0.0f, 0.0f}, FamiliarController::FamiliarType::Ground);
    pet.controller->InitializeFamiliar(*knight.character);
    MakeEnemy({1.5f, 0.0f, 0.0f});
    std::vector<float> attacks;
    float now = 0.0f;
    Action last = Action::Idle;
    pet.character->OnActionChange.Add([&](Action a) {
        // Counts only the change into Attack; a repeated notice of the same action would otherwise
        // add a false start and spoil the gaps.
        if (a == Action::Attack && last != Action::Attack) attacks.push_back(now);
        last = a;
    });
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 300; ++i) {  // 5 s
        // Advanced before Step, so an attack reported during a step carries that step's time. Only
        // differences are compared, so the starting point does not matter.
        now += dt;
        Step(dt);
    }
    // The third attack is read below, so fewer than three must end the test here.
    ASSERT_GE(attacks.size(), 3u);
    EXPECT_LT(attacks[1] - attacks[0], 1.0f);  // the row: the second follows the first's clip
    const float pause = attacks[2] - attacks[1];
    EXPECT_GT(pause, 2.0f);
    // The upper limit leaves 0.1 s, or 6 steps of 1/60 s, for the next row to get going after the
    // pause.
    EXPECT_LT(pause, 2.1f);
    // The counter restarts with each row: after 3 attacks it reads 1, after 4 it reads 2.
    EXPECT_EQ(pet.controller->AttackCounter(), static_cast<int>(attacks.size() % 2 == 0 ? 2 : 1));
}

// The enemy stands at height 0. With MinHeight -1 the familiar attacks from the height it already
// has, 1.0; with 0.5 it first comes down to 0 + 0.5. The sideways distance of 1 is within the
// range of 2, so x stays 0.
TEST_F(FamiliarControllerTest, TheHeightOfTheAttackSpotFollowsMinHeight) {
    struct Row {
        float minHeight;
        float attackY;  // where the familiar stands when it attacks
    };
    for (const Row row : {Row{-1.0f, 1.0f}, Row{0.5f, 0.5f}}) {
        SCOPED_TRACE(row.minHeight);
        Owner knight = MakeOwner({0.0f, 0.0f, 0.0f});
        // Three units tall: a height difference of 1 counts as in reach, so only the attack moves it.
        Pet pet = MakePet({0.0f, 1.0f, 0.0f}, FamiliarController::FamiliarType::Ground, 2.0f, row.minHeight, 3.0f);
        pet.controller->InitializeFamiliar(*knight.character);
        Fighter enemy = MakeEnemy({1.0f, 0.0f, 0.0f});  // one unit to the right, one lower
        // 99 lies outside the floor and stands for "no attack yet". It also keeps later attacks
        // from replacing the first position, and if no attack comes, ExpectAt fails on it.
        eng::Vector3 attackedFrom{99.0f, 99.0f, 0.0f};
        pet.character->OnActionChange.Add([&](Action a) {
            if (a == Action::Attack && attackedFrom.x == 99.0f) attackedFrom = At(*pet.character);
        });
        RunUntil([&] { return attackedFrom.x != 99.0f; }, 1.0f);
        ExpectAt(attackedFrom, 0.0f, row.attackY);  // straight up or down, never sideways
        knight.root->SetActive(false);
        pet.root->SetActive(false);
        enemy.root->SetActive(false);
    }
}

// Runs the same hit against two states of an attack, a running charge and the walk to the attack
// spot. Both have to end in Knockback with the attack called off.
TEST_F(FamiliarControllerTest, AKnockbackHitCancelsTheApproachAndARunningCharge) {
    for (const bool chargeable : {false, true}) {
        SCOPED_TRACE(chargeable);
        Owner knight = MakeOwner({0.0f, 0.0f, 0.0f});
        // A charge starts at once from where it stands; a plain attack first walks down to 2.5
        // below the target.
        Pet pet = MakePet({0.0f, 1.0f, 0.0f}, FamiliarController::FamiliarType::Ground, 2.0f,
                          chargeable ? -1.0f : -2.5f, 3.0f);
        pet.ability->ChargeableAbility = chargeable;
        // Slowed down so that the hit lands during the approach: from height 1 to 2.5 below the
        // target is 3.5 units, far more than a few steps cover at speed 1.
        pet.character->CurrentCharacterStatus.Speed = 1.0f;
        pet.controller->InitializeFamiliar(*knight.character);
        Fighter enemy = MakeEnemy({1.0f, 0.0f, 0.0f});
        ASSERT_TRUE(RunUntil([&] { return pet.controller->IsAttacking(); }, 1.0f));
        // One more step lets the attack that has just begun show its action, Charge or Move,
        // before it is checked.
        Step();
        if (chargeable) {
            EXPECT_EQ(pet.character->CharacterCurrentAction(), Action::Charge);
            EXPECT_TRUE(pet.controller->ChargingAbility.running());
        } else {
            EXPECT_EQ(pet.character->CharacterCurrentAction(), Action::Move);
        }
        CharacterStatus attacker;
        attacker.Strength = 1;
        attacker.CharacterLayer = kEnemyLayer;
        pet.controller->OnGetDamage(attacker, 1.0f, 1.0f, Dir::Left);
        EXPECT_EQ(pet.character->CharacterCurrentAction(), Action::Knockback);
        EXPECT_FALSE(pet.controller->IsAttacking());
        EXPECT_FALSE(pet.controller->ChargingAbility.running());
        const float heightAtHit = At(*pet.character).y;
        RunFor(0.25f);  // within the knockback: the way down is not taken up again
        // Only the height is compared. The push goes to the left, while the abandoned approach
        // would have led down.
        EXPECT_NEAR(At(*pet.character).y, heightAtHit, 1e-4f);
        EXPECT_NE(pet.character->CharacterCurrentAction(), Action::Attack);
        knight.root->SetActive(false);
        pet.root->SetActive(false);
        enemy.root->SetActive(false);
    }
}

// One familiar is never given an owner, the other gets an owner without stations. The enemy at (1,
// 0) lies inside both patrol boxes, so it is not distance that keeps them from fighting.
TEST_F(FamiliarControllerTest, WithoutAnOwnerOrAStationItNeitherFollowsNorSearches) {
    Pet alone = MakePet({0.0f, 0.0f, 0.0f}, FamiliarController::FamiliarType::Fly);
    MakeEnemy({1.0f, 0.0f, 0.0f});
    Owner bare = MakeOwner({-3.0f, 0.0f, 0.0f}, false);
    Pet unstationed = MakePet({0.0f, 2.0f, 0.0f}, FamiliarController::FamiliarType::Fly);
    unstationed.controller->InitializeFamiliar(*bare.character);
    // Both names read 'Body' because the familiar and its owner each carry their components on a
    // child of that name. The warning is expected from InitializeFamiliar itself, before any time
    // passes.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "FamiliarController on 'Body': the owner 'Body' has no FlyingStation in a FamiliarEquip; "
                             "the familiar stays where it is. Give the owner a FamiliarEquip with both stations."));
    RunFor(1.0f);
    for (Pet* p : {&alone, &unstationed}) {
        EXPECT_FALSE(p->controller->CombatMode());
        EXPECT_EQ(p->controller->Target(), nullptr);
        EXPECT_EQ(p->character->CharacterCurrentAction(), Action::Idle);
    }
    ExpectAt(At(*alone.character), 0.0f, 0.0f);
    ExpectAt(At(*unstationed.character), 0.0f, 2.0f);
}

// Goes through the permit in both directions: off before an enemy appears, on until there is a
// target, off in the middle of combat, and on again.
TEST_F(FamiliarControllerTest, TheCombatPermitOffDropsTheTargetAndNoticesNobody) {
    Owner knight = MakeOwner({1.5f, 0.0f, 0.0f});  // the ground station is at the origin
    Pet pet = MakePet({0.0f, 0.0f, 0.0f}, FamiliarController::FamiliarType::Ground);
    pet.controller->InitializeFamiliar(*knight.character);
    // Withdrawn before the enemy exists, so there is no step in which it could be noticed.
    pet.controller->ChangeCombatPermit(false);
    MakeEnemy({1.5f, 0.0f, 0.0f});
    RunFor(0.5f);
    EXPECT_FALSE(pet.controller->CombatMode());
    pet.controller->ChangeCombatPermit(true);
    ASSERT_TRUE(RunUntil([&] { return pet.controller->Target() != nullptr; }, 1.0f));
    int attacks = 0;
    // Attached once a target is held, and the permit goes off before the next step, so any attack
    // counted up to the check would have happened without permission.
    pet.character->OnActionChange.Add([&](Action a) { attacks += a == Action::Attack ? 1 : 0; });
    pet.controller->ChangeCombatPermit(false);
    RunFor(3.0f);  // past the cool-down: any target is dropped before it can be attacked
    EXPECT_EQ(attacks, 0);
    EXPECT_TRUE(pet.controller->CombatMode());  // only the leash ends combat
    pet.controller->ChangeCombatPermit(true);
    // Combat mode was never left and the pause between rows has run out, so half a second is
    // enough for an attack.
    RunFor(0.5f);
    EXPECT_GT(attacks, 0);
}

}  // namespace
}  // namespace game::testing
