/*
 * Runs a fighter's attack, knockback, defeat, walk, charge and dash states through the state
 * machine and checks when each ends and what it leaves behind. A test builds a fighter with
 * MakeAttacker, enters a state and advances time with Step, so an animation's length shows up as a
 * count of frames. The first frame only brings the animator to the tagged state; time is counted
 * from the next one, and the state ends once the sum exceeds the length. The dash tests that check
 * movement first lay a floor and then step in 0.02 s frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Mathf.h"
#include "game/characters/DashState.h"
#include "game/characters/Floor.h"
#include "game/characters/WalkableFloor.h"
#include "game/stages/LevelManager.h"
#include "tests/game/StateOnlyLevel.h"
#include "tests/game/characters/FighterFixture.h"

namespace game::testing {
namespace {

using Action = CharacterStates::ActionState;
// An eighth of a second makes 0.5 s exactly four frames and 1 s exactly eight. A sum can therefore
// equal a clip length, which lets the tests tell reaching the end from passing it.
constexpr float kFrame = 0.125f;  // exact in binary: summed frame times land on round values

class ActionStatesTest : public FighterFixture {
protected:
    // Builds a fighter with one ability and known numbers. The dash tests rely on two of them:
    // layer 8 is what a finished dash must give back, and speed 5 sets the length of its steps.
    // The callback more runs last, so a test can override any of these defaults.
    Fighter MakeAttacker(CharacterTypes type, int animationHash, const std::function<void(Fighter&)>& more = {}) {
        return MakeFighter(type, [&](Fighter& f) {
            f.body->layer = 8;
            f.character->CurrentCharacterStatus.Speed = 5.0f;
            f.ability->AnimationHash = animationHash;
            f.controller->CharacterBounds = eng::Bounds({0, 0, 0}, {1, 1.5f, 0});
            if (more) more(f);
        });
    }
    // A wide floor for round 0, so clamping leaves the tests' moves alone.
    void MakeFloor() {
        MakeStateOnlyLevel(log);
        auto* floor = MakeObject("Floor")->AddComponent<Floor>();
        // The area is 100 wide around the origin, so a dash from 0 to 10 stays far from its edge
        // at 50.
        floor->WalkableArea = eng::Bounds({0, 0, 0}, {100, 20, 0});
        MakeObject("Walkable")->AddComponent<WalkableFloor>()->FloorList.emplace_back(floor);
    }
    // Frames of kFrame until the machine is idle; -1 when it is not idle after max frames.
    int FramesUntilIdle(ProbeController& c, int max) {
        // The check follows the step, so the result counts the frame in which the machine became
        // idle and is at least 1.
        for (int i = 1; i <= max; ++i) {
            Step(kFrame);
            if (!c.stateMachine().CurrentState()) return i;
        }
        return -1;
    }
};

TEST_F(ActionStatesTest, AnAttackEndsOnTheFirstFrameBeyondItsClip) {
    Fighter f = MakeAttacker(CharacterTypes::Enemy, 1);  // "Attack", 0.5 s
    // Entering the state already sets AttackHash, before any frame has run; leaving it puts the
    // value back to 0.
    f.controller->stateMachine().ExecuteState(&f.controller->attack());
    EXPECT_EQ(f.animator->GetInteger("AttackHash"), 1);
    // Frame 1 reaches the tagged state; frames 2..5 count 0.5 s; frame 6 is beyond it.
    EXPECT_EQ(FramesUntilIdle(*f.controller, 10), 6);
    EXPECT_FLOAT_EQ(f.controller->attack().AnimationDuration(), 0.5f);
    // The end of the attack must also release the ability, or it would go on counting as in use
    // while the machine is idle.
    EXPECT_NE(f.ability->CurrentState, AbilityStates::InUse);
    EXPECT_EQ(f.animator->GetInteger("AttackHash"), 0);
}

TEST_F(ActionStatesTest, TheAbilityIsUsedOnceItsTaggedAnimationPlays) {
    Fighter f = MakeAttacker(CharacterTypes::Enemy, 1);
    f.controller->stateMachine().ExecuteState(&f.controller->attack());
    Step(kFrame);
    // After one frame the animator has only just reached the tagged state, so the ability is still
    // untouched. It is used on the first counted frame, the second one here.
    EXPECT_EQ(f.ability->CurrentState, AbilityStates::Idle);
    Step(kFrame);
    EXPECT_EQ(f.ability->CurrentState, AbilityStates::InUse);
}

TEST_F(ActionStatesTest, ATaggedStateWithoutAClipLastsNoTime) {
    Fighter f = MakeAttacker(CharacterTypes::Enemy, 3);
    f.controller->stateMachine().ExecuteState(&f.controller->attack());
    // The length is 0 here, so the first counted frame already exceeds it with 0.125 s: one frame
    // to reach the tag plus one to end.
    EXPECT_EQ(FramesUntilIdle(*f.controller, 10), 2);
    EXPECT_FLOAT_EQ(f.controller->attack().AnimationDuration(), 0.0f);
}

TEST_F(ActionStatesTest, ADurationalAbilityHoldsTheKnightForItsDuration) {
    // Hash 1 has a clip of 0.5 s, which alone would end the attack on frame 6. The ability's own 2
    // s must take its place.
    Fighter f = MakeAttacker(CharacterTypes::Player, 1, [](Fighter& k) {
        k.ability->IsDurational = true;
        k.ability->Duration = 2.0f;
    });
    f.controller->stateMachine().ExecuteState(&f.controller->attack());
    // Frame 1 reaches the tag; 2 s are full after 16 tagged frames, the 17th is beyond.
    EXPECT_EQ(FramesUntilIdle(*f.controller, 30), 18);
}

TEST_F(ActionStatesTest, TheKnightTurnsWithTheStickOnlyDuringOrdinaryAttacks) {
    for (bool durational : {false, true}) {
        SCOPED_TRACE(durational);
        Fighter f = MakeAttacker(CharacterTypes::Player, 2, [&](Fighter& k) {
            k.ability->IsDurational = durational;
            // Five seconds are 40 counted frames, so the durational attack is surely still running
            // when the facing is checked after two.
            k.ability->Duration = 5.0f;
        });
        SetStick(-1.0f, 0.0f);
        f.controller->stateMachine().ExecuteState(&f.controller->attack());
        Step(kFrame);
        Step(kFrame);
        EXPECT_EQ(f.character->CurrentFacing(), durational ? CharacterFacing::Right : CharacterFacing::Left);
        // The stick is shared by both passes and the first knight stays in the scene, so the input
        // is released and his attack dropped before the next knight is made.
        SetStick(0.0f, 0.0f);
        f.controller->stateMachine().ClearStateMachine();
    }
}

TEST_F(ActionStatesTest, NonPlayersKeepTheFirstClipLengthOfATag) {
    Fighter f = MakeAttacker(CharacterTypes::Enemy, 1);
    auto* second = f.body->AddComponent<Ability>();
    // The clip is twice as long as the first one but carries the same tag, so a length remembered
    // by tag shows up as an attack that ends too early.
    second->AnimationHash = 2;  // "Attack Long", 1 s, the same tag
    f.controller->stateMachine().ExecuteState(&f.controller->attack());
    // The first attack has to run to its end here, since this is what fixes 0.5 s as the length
    // for the tag.
    ASSERT_EQ(FramesUntilIdle(*f.controller, 10), 6);
    f.handle->CurrentAbility = second;
    f.controller->stateMachine().ExecuteState(&f.controller->attack());
    // The animator still shows the first attack's tagged state, so counting starts at once:
    // 0.5 s (kept for the tag) are full after 4 frames, the 5th is beyond.
    EXPECT_EQ(FramesUntilIdle(*f.controller, 20), 5);
    // The animator did move on to the long clip, so the short count comes from the remembered
    // length and not from a clip that failed to change.
    EXPECT_EQ(CurrentStateName(*f.animator), "Attack Long");
}

TEST_F(ActionStatesTest, TheKnightReadsEachAttacksOwnClip) {
    Fighter f = MakeAttacker(CharacterTypes::Player, 1);
    auto* second = f.body->AddComponent<Ability>();
    // The set-up matches the enemy's test above except for the kind of fighter. Nine frames
    // instead of five show that the knight reads the length anew for each attack.
    second->AnimationHash = 2;
    f.controller->stateMachine().ExecuteState(&f.controller->attack());
    ASSERT_EQ(FramesUntilIdle(*f.controller, 10), 6);
    f.handle->CurrentAbility = second;
    f.controller->stateMachine().ExecuteState(&f.controller->attack());
    // Counting starts at once on the first attack's tagged state; from the second frame on
    // the clip is the 1 s one: 1 s is full after 8 frames, the 9th is beyond.
    EXPECT_EQ(FramesUntilIdle(*f.controller, 20), 9);
}

TEST_F(ActionStatesTest, InAComboTheNextAttackKeepsItsTracker) {
    Fighter f = MakeAttacker(CharacterTypes::Enemy, 1);
    std::vector<int> announced;
    f.tracker->OnAttackInUse.Add([&](int hash) { announced.push_back(hash); });
    StateMachine& machine = f.controller->stateMachine();
    machine.ExecuteState(&f.controller->attack());
    // A second attack does not restart the running one but waits for it to end, unlike the
    // knockback further down, which cuts in at once.
    machine.ExecuteState(&f.controller->attack());
    for (int i = 0; i < 6; ++i) Step(kFrame);  // the first attack ends, the second begins
    ASSERT_EQ(machine.CurrentState(), &f.controller->attack());
    // The first attack's exit clears the tracker when no attack follows. Here that clean-up must
    // not wipe out the entry of the attack that has just begun.
    EXPECT_TRUE(f.tracker->InUse);
    EXPECT_EQ(f.tracker->AnimationHash(), 1);
    // One call for each attack, and none with hash 0 in between.
    EXPECT_EQ(announced, (std::vector<int>{1, 1}));
}

TEST_F(ActionStatesTest, TheUltimateTagFiresTheUltimateTrigger) {
    Fighter f = MakeAttacker(CharacterTypes::Boss, 7, [](Fighter& b) { b.ability->AnimationTag = "Ultimate"; });
    f.controller->stateMachine().ExecuteState(&f.controller->attack());
    // The timing is that of an ordinary attack: the first frame reaches the animation, the second
    // puts the ability in use.
    Step(kFrame);
    EXPECT_EQ(CurrentStateName(*f.animator), "Ultimate");
    Step(kFrame);
    EXPECT_EQ(f.ability->CurrentState, AbilityStates::InUse);
}

TEST_F(ActionStatesTest, TheTrackerAnnouncesOnlyAttacksInUse) {
    Fighter f = MakeAttacker(CharacterTypes::Player, 1);
    std::vector<int> announced;
    f.tracker->OnAttackInUse.Add([&](int hash) { announced.push_back(hash); });
    f.tracker->SetAnimationHash(4);
    EXPECT_TRUE(f.tracker->InUse);
    // Hash 0 stands for no attack. It clears InUse without calling the listeners, so the list
    // below holds only the 4.
    f.tracker->SetAnimationHash(0);
    EXPECT_FALSE(f.tracker->InUse);
    EXPECT_EQ(announced, std::vector<int>{4});
}

TEST_F(ActionStatesTest, AKnockbackInterruptingAnAttackClearsItsTraces) {
    Fighter f = MakeAttacker(CharacterTypes::Enemy, 1);
    StateMachine& machine = f.controller->stateMachine();
    machine.ExecuteState(&f.controller->attack());
    // Two frames are needed so that the ability is really in use when the knockback arrives; after
    // one it would still be idle.
    Step(kFrame);
    Step(kFrame);
    // The knockback replaces the attack within this call. The checks below run before another
    // frame, so the attack's exit has to do all of the clearing.
    machine.ExecuteState(&f.controller->knockback());
    EXPECT_EQ(f.animator->GetInteger("AttackHash"), 0);
    EXPECT_FALSE(f.tracker->InUse);
    EXPECT_EQ(f.tracker->AnimationHash(), 0);
    EXPECT_EQ(f.ability->CurrentState, AbilityStates::AfterUse);
    // 0.4 s of "Knockback": three tagged frames full, the fourth beyond.
    EXPECT_EQ(FramesUntilIdle(*f.controller, 10), 5);
}

TEST_F(ActionStatesTest, DefeatHoldsForTheDeadAnimation) {
    Fighter f = MakeAttacker(CharacterTypes::Enemy, 1);
    f.controller->stateMachine().ExecuteState(&f.controller->dead());
    // Six counted frames make 0.75 s, still within 0.8 s, and the seventh makes 0.875 s. With the
    // frame that reaches the animation, that is eight.
    EXPECT_EQ(FramesUntilIdle(*f.controller, 20), 8);  // 0.8 s: the 7th tagged frame is beyond
    EXPECT_FLOAT_EQ(f.controller->dead().AnimationDuration(), 0.8f);
}

TEST_F(ActionStatesTest, TheKnightsWalkEndsWhenTheStickRests) {
    Fighter f = MakeAttacker(CharacterTypes::Player, 1);
    // The stick is pushed and a frame run beforehand, so the input is already known when the walk
    // starts.
    SetStick(1.0f, 0.0f);
    Step(kFrame);
    f.controller->stateMachine().ExecuteState(&f.controller->move());
    Step(kFrame);
    EXPECT_EQ(f.controller->stateMachine().CurrentState(), &f.controller->move());
    SetStick(0.0f, 0.0f);
    Step(kFrame);
    EXPECT_EQ(f.controller->stateMachine().CurrentState(), nullptr);
}

TEST_F(ActionStatesTest, TheChargeChargesTheAbilityWhileItsAnimationPlays) {
    Fighter f = MakeAttacker(CharacterTypes::Player, 1);
    f.controller->stateMachine().ExecuteState(&f.controller->charge());
    EXPECT_TRUE(f.animator->GetBool("IsCharge"));
    // The charge keeps the rhythm of the attacks: IsCharge is set on entry, but the ability
    // changes only on the first counted frame.
    Step(kFrame);
    EXPECT_EQ(f.ability->CurrentState, AbilityStates::Idle);
    Step(kFrame);
    EXPECT_EQ(f.ability->CurrentState, AbilityStates::Charge);
}

// The expected targets follow a pattern. The height is ten times the stick's vertical value, held
// to 5 either way, so 0.3 gives 3 and 1 gives 5. Aiming up, the distance ahead is sqrt(100 + 10y)
// - y, which for y = 3 is sqrt(130) - 3, about 8.40. Aiming down, y = -5 gives sqrt(50). Facing
// left only changes the sign of x.
TEST_F(ActionStatesTest, TheDashAimsAheadAndWithTheStick) {
    struct Row {
        float vertical;
        CharacterFacing facing;
        eng::Vector3 target;
    };
    const float up = eng::Mathf::Sqrt(150.0f) - 5.0f;  // about 7.25
    const float down = eng::Mathf::Sqrt(50.0f);        // about 7.07
    const Row rows[] = {
        {0.0f, CharacterFacing::Right, {10.0f, 0.0f, 0.0f}},
        {1.0f, CharacterFacing::Right, {up, 5.0f, 0.0f}},
        {-1.0f, CharacterFacing::Right, {down, -5.0f, 0.0f}},
        {0.3f, CharacterFacing::Left, {-(eng::Mathf::Sqrt(130.0f) - 3.0f), 3.0f, 0.0f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.vertical);
        Fighter f = MakeAttacker(CharacterTypes::Player, 1);
        f.character->SetCurrentFacing(row.facing);
        // The horizontal value is 0, so the dash has to take its direction from the facing.
        SetStick(0.0f, row.vertical);
        Step(kFrame);
        DashState dash(*f.character);
        // The target is fixed on entry, so the state is entered by hand and no movement is needed.
        // Exit then undoes what Enter did to the knight.
        dash.Enter();
        EXPECT_NEAR(dash.TargetPos().x, row.target.x, 1e-4f);
        EXPECT_NEAR(dash.TargetPos().y, row.target.y, 1e-4f);
        dash.Exit();
    }
}

TEST_F(ActionStatesTest, TheDashMovesTheKnightInvincibleAndGivesHisLayerBack) {
    MakeFloor();
    Fighter f = MakeAttacker(CharacterTypes::Player, 1);
    // The machine works with the address of this local state, so it must stay alive as long as the
    // dash runs.
    DashState dash(*f.character);
    f.controller->stateMachine().ExecuteState(&dash);
    EXPECT_EQ(f.body->layer, 22);
    EXPECT_TRUE(f.controller->Invincible);
    EXPECT_TRUE(f.animator->GetBool("IsDash"));
    // One physics step per frame: the first frame reaches "Dash", then 8 steps of 0.02 s
    // cover 6 x 1.3333 + 1.2444 + 1.1556 = 10.4, so the target 10 ahead is reached.
    for (int i = 0; i < 8; ++i) Step(0.02f);
    // The first of the eight frames only reaches the animation. The seven moves after it cover 6 x
    // 1.3333 + 1.2444 = 9.2444, still short of 10, so the dash goes on. The next move of 1.1556
    // would overshoot, and the knight stops on the target instead.
    EXPECT_EQ(f.controller->stateMachine().CurrentState(), &dash);
    Step(0.02f);
    EXPECT_EQ(f.controller->stateMachine().CurrentState(), nullptr);
    EXPECT_NEAR(f.body->transform().position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(f.root->transform().position().x, 10.0f, 1e-4f);
    EXPECT_EQ(f.body->layer, 8);
    EXPECT_FALSE(f.controller->Invincible);
    EXPECT_FALSE(f.animator->GetBool("IsDash"));
}

TEST_F(ActionStatesTest, UnderSlowTheDashEndsWellShort) {
    MakeFloor();
    Fighter f = MakeAttacker(CharacterTypes::Player, 1);
    auto slow = MakeObject("Slow")->AddComponent<StatusEffect>();
    f.statusEquip->ActiveStatusDict[StatusEffectType::Slow] = slow;
    DashState dash(*f.character);
    f.controller->stateMachine().ExecuteState(&dash);
    // These are the nine frames of a dash at full speed. It ends on the same frame though the
    // target is far off, so here the time runs out and not the distance.
    for (int i = 0; i < 9; ++i) Step(0.02f);
    EXPECT_EQ(f.controller->stateMachine().CurrentState(), nullptr);
    // Half speed: 6 x 0.6667 + 0.6222 + 0.5778 = 5.2.
    EXPECT_NEAR(f.body->transform().position().x, 5.2f, 1e-3f);
}

TEST_F(ActionStatesTest, AKnightWithoutSpeedStaysPutButIsInvincibleForTheDash) {
    MakeFloor();
    // This replaces the speed of 5 from MakeAttacker. Layer and invincibility belong to the state
    // itself and must not depend on the knight moving.
    Fighter f = MakeAttacker(CharacterTypes::Player, 1, [](Fighter& k) { k.character->CurrentCharacterStatus.Speed = 0.0f; });
    DashState dash(*f.character);
    f.controller->stateMachine().ExecuteState(&dash);
    Step(0.02f);
    Step(0.02f);
    EXPECT_TRUE(f.controller->Invincible);
    EXPECT_EQ(f.body->layer, 22);
    EXPECT_FLOAT_EQ(f.body->transform().position().x, 0.0f);
}

TEST_F(ActionStatesTest, DefeatDuringTheDashGivesTheLayerBack) {
    MakeFloor();
    Fighter f = MakeAttacker(CharacterTypes::Player, 1);
    DashState dash(*f.character);
    StateMachine& machine = f.controller->stateMachine();
    machine.ExecuteState(&dash);
    Step(0.02f);
    Step(0.02f);
    // Defeat cuts the dash off halfway, so only the dash's exit can restore layer 8 and end the
    // invincibility. Without it the defeated knight would stay on layer 22.
    machine.ExecuteState(&f.controller->dead());
    EXPECT_EQ(machine.CurrentState(), &f.controller->dead());
    EXPECT_EQ(f.body->layer, 8);
    EXPECT_FALSE(f.controller->Invincible);
}

}  // namespace
}  // namespace game::testing
