/*
 * Checks a single ability: which target its rule picks, the delayed step it makes its fighter
 * take, its states from use to idle, and the camera shake at use. Stepping tests first build a
 * floor and then a fighter with known bounds, start the ability and advance time in small frames,
 * reading the root's x in between. Since the step waits for a delay, each check depends on how
 * much time has been run since UseAbility.
 */
#include <gtest/gtest.h>

#include "engine/render/CameraNoise.h"
#include "engine/render/ClearShot.h"
#include "engine/render/VirtualCamera.h"
#include "game/characters/Floor.h"
#include "game/characters/WalkableFloor.h"
#include "game/stages/CameraController.h"
#include "game/stages/LevelManager.h"
#include "tests/game/StateOnlyLevel.h"
#include "tests/game/characters/FighterFixture.h"

namespace game::testing {
namespace {

class AbilityTest : public FighterFixture {
protected:
    // Sets only the four values that the target rules compare, so each row of the table can be
    // worked out by hand.
    Character* Candidate(int maxHealth, int health, int strength, int defense) {
        return MakeFighter(CharacterTypes::Enemy, [=](Fighter& f) {
                   f.character->CurrentCharacterStatus.MaxHealth = maxHealth;
                   f.character->CurrentHealth = health;
                   f.character->CurrentCharacterStatus.Strength = strength;
                   f.character->CurrentCharacterStatus.Defense = defense;
               }).character;
    }
    // Round 0's floor spans x 0..10.
    void MakeFloor() {
        // The bounds are given as centre and size: centre 5 with size 10 gives x from 0 to 10, and
        // centre 2 with size 4 gives y from 0 to 4.
        MakeStateOnlyLevel(log);
        auto* floor = MakeObject("Floor")->AddComponent<Floor>();
        floor->WalkableArea = eng::Bounds({5, 2, 0}, {10, 4, 0});
        MakeObject("Walkable")->AddComponent<WalkableFloor>()->FloorList.emplace_back(floor);
    }
    // The fighter is 1 wide, so its root can come no closer than 0.5 to the floor's end. A use
    // moves it by 3 once 0.25 seconds have passed.
    Fighter MakeStepper(float rootX, float speed) {
        Fighter f = MakeFighter(CharacterTypes::Enemy, [=](Fighter& e) {
            e.character->CurrentCharacterStatus.Speed = speed;
            e.controller->CharacterBounds = eng::Bounds({0, 0, 0}, {1, 1, 0});
            e.ability->MoveCharacter = true;
            e.ability->MovePoint = 3.0f;
            e.ability->DelayMove = 0.25f;
        });
        f.root->transform().SetPosition({rootX, 1, 0});
        return f;
    }
    float RootX(const Fighter& f) const { return f.root->transform().position().x; }
};

TEST_F(AbilityTest, TargetChoiceByRuleWithTiesToTheLaterCandidate) {
    Character* a = Candidate(100, 50, 10, 5);   // health ratio 0.5
    Character* b = Candidate(200, 50, 30, 5);   // 0.25
    Character* c = Candidate(100, 100, 30, 8);  // 1
    // The order matters: rules 0, 3 and 6 end in ties that the later candidate wins, so reordering
    // this list changes their expected rows.
    const std::vector<Character*> all{a, b, c};
    struct Row {
        // A plain int, so that a row can also hold 42, which no enumerator names.
        int rule;
        Character* chosen;
    };
    const Row rows[] = {
        {0, c},   // WeakestMaxHealth: a and c tie at 100
        {1, b},   // WeakestCurrentHealth
        {2, a},   // WeakestStrength
        {3, b},   // WeakestDefense: a and b tie at 5
        {4, b},   // StrongestMaxHealth
        {5, c},   // StrongestCurrentHealth
        {6, c},   // StrongestStrength: b and c tie at 30
        {7, c},   // StrongestDefense
        {42, b},  // an unknown rule is WeakestCurrentHealth
    };
    Ability* ability = MakeObject("Chooser")->AddComponent<Ability>();
    for (const Row& row : rows) {
        ability->TargetType = static_cast<TargetAlgorithm>(row.rule);
        EXPECT_EQ(ability->ChooseTarget(all), row.chosen) << row.rule;
    }
    EXPECT_EQ(ability->ChooseTarget({}), nullptr);
    EXPECT_EQ(ability->ChooseTarget({a}), a);
}

TEST_F(AbilityTest, TheStepComesAfterTheDelayAndStaysOnTheFloor) {
    MakeFloor();
    Fighter f = MakeStepper(5.0f, 4.0f);
    f.ability->UseAbility();
    EXPECT_EQ(f.ability->CurrentState, AbilityStates::InUse);
    // 0.2 seconds is short of the 0.25 delay, so nothing has moved yet.
    RunFor(0.2f, 0.05f);
    EXPECT_FLOAT_EQ(RootX(f), 5.0f);
    // Now 0.3 seconds in all, past the delay: 5 plus 3 is 8. The speed of 4 does not scale the
    // distance.
    RunFor(0.1f, 0.05f);
    EXPECT_FLOAT_EQ(RootX(f), 8.0f);
    // From 8 the step would reach 11, beyond the floor, so it is cut to 10 - 0.5 = 9.5.
    f.ability->UseAbility();
    RunFor(0.3f, 0.05f);
    EXPECT_FLOAT_EQ(RootX(f), 9.5f);  // max x minus half the width
    EXPECT_FLOAT_EQ(f.body->transform().position().x, 9.5f);
    // Facing left turns the step around: 9.5 - 3 = 6.5, well inside the floor.
    f.character->SetCurrentFacing(CharacterFacing::Left);
    f.ability->UseAbility();
    RunFor(0.3f, 0.05f);
    EXPECT_FLOAT_EQ(RootX(f), 6.5f);
}

TEST_F(AbilityTest, AFighterWithoutSpeedDoesNotStepButIsPulledInside) {
    MakeFloor();
    // Starts 2 beyond the floor's right end. The limit is applied even though the fighter has no
    // speed.
    Fighter f = MakeStepper(12.0f, 0.0f);
    f.ability->UseAbility();
    RunFor(0.3f, 0.05f);
    EXPECT_FLOAT_EQ(RootX(f), 9.5f);
}

TEST_F(AbilityTest, DisablingCancelsEveryPendingStep) {
    MakeFloor();
    Fighter f = MakeStepper(2.0f, 4.0f);
    f.ability->UseAbility();
    RunFor(0.1f, 0.05f);
    f.ability->UseAbility();  // a second use schedules its own step
    // Two steps are pending here, due 0.25 seconds after each use. One that survived would put the
    // root at 5, two at 8.
    f.ability->SetEnabled(false);
    RunFor(0.5f, 0.05f);
    EXPECT_FLOAT_EQ(RootX(f), 2.0f);
    // Enabling again must not bring the cancelled steps back, hence a second run longer than the
    // delay.
    f.ability->SetEnabled(true);
    RunFor(0.5f, 0.05f);
    EXPECT_FLOAT_EQ(RootX(f), 2.0f);
}

TEST_F(AbilityTest, AStoppedAbilityIsIdleOneFrameStepLater) {
    Ability* ability = MakeObject("Ability")->AddComponent<Ability>();
    ability->UseAbility();
    // Stopping leads to AfterUse first; the return to Idle takes a frame.
    ability->StopAbility();
    EXPECT_EQ(ability->CurrentState, AbilityStates::AfterUse);
    Step();
    EXPECT_EQ(ability->CurrentState, AbilityStates::Idle);
    ability->ChargeAbility();
    Step();
    EXPECT_EQ(ability->CurrentState, AbilityStates::Charge);  // no work of its own while charging
    // Cancelling leaves the charge through AfterUse as well, not straight to Idle.
    ability->CancelAbility();
    EXPECT_EQ(ability->CurrentState, AbilityStates::AfterUse);
}

TEST_F(AbilityTest, AShakeAtUseOnlyWithShakeWithoutTarget) {
    eng::GameObject* group = MakeObject("Main Virtual Camera");
    auto* clearShot = group->AddComponent<eng::ClearShot>();
    eng::GameObject* child = MakeObject("Battle Camera");
    // The noise sits on a child of the clear shot, so the shake has to reach it through the group.
    child->transform().SetParent(&group->transform());
    child->AddComponent<eng::VirtualCamera>();
    auto* noise = child->AddComponent<eng::CameraNoise>();
    // Both gains start at zero, so any other value later on comes from the shake.
    noise->amplitudeGain = 0.0f;
    noise->frequencyGain = 0.0f;
    auto* camera = MakeObject("Main Camera")->AddComponent<CameraController>();
    camera->ClearShotCamera = clearShot;

    // The ability is never handed the camera controller; it has to find it by itself.
    Ability* ability = MakeObject("Ability")->AddComponent<Ability>();
    ability->ScreenShake = true;
    ability->UseAbility();
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 0.0f);
    ability->ShakeWithoutTarget = true;
    // In order: amplitude, seconds, frequency. The checks below read 2 and 3 back from the noise,
    // and the shake lasts 0.5 seconds.
    ability->ShakeParameters = {2.0f, 0.5f, 3.0f};
    ability->UseAbility();
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 2.0f);
    EXPECT_FLOAT_EQ(noise->frequencyGain, 3.0f);
    // Four frames of 0.125 add up to exactly 0.5 in binary. At that moment the shake still counts
    // as running; the frame after ends it and puts the amplitude back to zero.
    RunFor(0.5f, 0.125f);
    EXPECT_TRUE(camera->IsShaking());
    Step(0.125f);  // the first frame after the time has run out
    EXPECT_FALSE(camera->IsShaking());
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 0.0f);
}

}  // namespace
}  // namespace game::testing
