/*
 * Drives the base character controller on a bare body and checks its rules for permits, idling,
 * charging, walking, hit flashes and the body box. Each test builds its own body with MakeBody,
 * calls the controller directly, lets frames pass with Step or RunFor, and then reads the state
 * machine, the character's action or the sprite's property block. Attacks, walking and flashes
 * show at once, while withdrawing an attack and returning to idle take a frame, so the place of
 * each Step matters.
 */
#include <gtest/gtest.h>

#include "engine/anim/Shader.h"
#include "engine/anim/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "tests/game/characters/FighterFixture.h"

namespace game::testing {
namespace {

using Action = CharacterStates::ActionState;
// A power of two, so sums of frames are exact in floating point: 16 frames are exactly 2 s.
constexpr float kFrame = 0.125f;

// The base controller as it stands, on a body with the fixture's animator and one ability.
struct Body {
    eng::GameObject* body = nullptr;
    Character* character = nullptr;
    CharacterControllerBase* controller = nullptr;
    eng::SpriteRenderer* sprite = nullptr;
};

class ControllerBaseTest : public FighterFixture {
protected:
    // The body stays inactive while components are added and fields set, and is switched on last,
    // so activation finds the animator, bounds and ability list complete.
    Body MakeBody() {
        Body b;
        eng::GameObject* root = MakeObject("Root");
        b.body = MakeObject("Body");
        b.body->SetActive(false);
        b.body->transform().SetParent(&root->transform());
        b.body->AddComponent<eng::Animator>()->SetRuntimeAnimatorController(FighterController());
        b.sprite = b.body->AddComponent<eng::SpriteRenderer>();
        b.character = b.body->AddComponent<Character>();
        b.character->CharacterType = CharacterTypes::Enemy;
        b.controller = b.body->AddComponent<CharacterControllerBase>();
        b.controller->CharacterBounds = eng::Bounds({0, 0, 0}, {1, 2, 0});
        auto* ability = b.body->AddComponent<Ability>();
        ability->AnimationHash = 2;  // "Attack Long", 1 s
        b.body->AddComponent<AbilityHandle>()->AbilityDataList.push_back(AbilityData{ability, 1});
        b.body->SetActive(true);
        return b;
    }
    // Reads the alpha from the renderer's own property block, where the controller's flash writes
    // its colour.
    float OverlayAlpha(const Body& b) const {
        eng::MaterialPropertyBlock block;
        b.sprite->GetPropertyBlock(block);
        return block.GetColor(eng::Shader::PropertyToID("_Color")).a;
    }
};

TEST_F(ControllerBaseTest, ADroppedPermitWithdrawsTheAttackButNotTheUltimate) {
    Body b = MakeBody();
    b.controller->Attack();
    b.controller->Attack();  // a follow-up in the queue
    Step(kFrame);
    // The first Attack is already the current state, so just the second waits here. Without this
    // check an empty queue later would prove nothing.
    ASSERT_EQ(b.controller->stateMachine().NextStateList.size(), 1u);
    b.controller->ControlPermited = false;
    Step(kFrame);
    EXPECT_FALSE(b.controller->stateMachine().CurrentState());
    EXPECT_TRUE(b.controller->stateMachine().NextStateList.empty());

    b.controller->ControlPermited = true;
    Step(kFrame);
    b.controller->Attack();
    // Set by hand over a running attack state: the action alone makes the controller keep the
    // state when the permit goes.
    b.character->SetCharacterCurrentAction(Action::Ultimate);
    b.controller->ControlPermited = false;
    Step(kFrame);
    EXPECT_TRUE(b.controller->stateMachine().CurrentState());
}

TEST_F(ControllerBaseTest, AnIdleFighterReturnsToIdleOnlyAboveHitStopSpeed) {
    Body b = MakeBody();
    b.character->SetCharacterCurrentAction(Action::Move);  // no state behind it
    eng::Time::SetTimeScale(0.5f);
    Step(kFrame);
    EXPECT_EQ(b.character->CharacterCurrentAction(), Action::Move);
    eng::Time::SetTimeScale(1.0f);
    Step(kFrame);
    EXPECT_EQ(b.character->CharacterCurrentAction(), Action::Idle);
}

TEST_F(ControllerBaseTest, TheChargeMeterGrowsWithoutLimit) {
    Body b = MakeBody();
    Step(kFrame);  // called between frames, each call counts the last frame's time
    for (int i = 0; i < 16; ++i) {  // 2 s of frames
        b.controller->ChargeAttack();
        Step(kFrame);
    }
    // 2.5 over 16 calls is 0.15625 a call, or 1.25 for each second charged. Without the Step
    // before the loop the first call would have no such frame to count.
    EXPECT_FLOAT_EQ(b.controller->ChargeMeter(), 2.5f);
    EXPECT_EQ(b.character->CharacterCurrentAction(), Action::Charge);
}

TEST_F(ControllerBaseTest, WalkingIsRefusedWhileAttacking) {
    Body b = MakeBody();
    b.controller->Attack();
    b.controller->MoveCharacter();
    EXPECT_EQ(b.character->CharacterCurrentAction(), Action::Attack);
    // Ends the attack without running frames; the action is then put back to Idle by hand so that
    // walking is allowed.
    b.controller->stateMachine().CurrentState()->Exit();
    b.character->SetCharacterCurrentAction(Action::Idle);
    b.controller->MoveCharacter();
    EXPECT_EQ(b.character->CharacterCurrentAction(), Action::Move);
}

TEST_F(ControllerBaseTest, TheHitFlashShowsBrieflyButNeverDuringAKnockback) {
    Body b = MakeBody();
    b.controller->BlinkCharacter();
    EXPECT_FLOAT_EQ(OverlayAlpha(b), 0.7f);
    RunFor(0.25f, kFrame);
    EXPECT_FLOAT_EQ(OverlayAlpha(b), 0.0f);
    EXPECT_FALSE(b.controller->IsBlinking());

    b.character->SetCharacterCurrentAction(Action::Knockback);
    b.controller->BlinkCharacter();
    EXPECT_FALSE(b.controller->IsBlinking());
    EXPECT_FLOAT_EQ(OverlayAlpha(b), 0.0f);
}

TEST_F(ControllerBaseTest, TheBodyBoxAndItsEdges) {
    Body b = MakeBody();  // no collider: the authored box, 1 x 2 around the body
    EXPECT_EQ(b.controller->ColliderSize(), eng::Vector3(1, 2, 0));
    b.body->transform().SetPosition({3, 1, 0});
    // Half the height above the centre: 1 + 2 / 2 = 2. The left edge is 3 - 1 / 2 = 2.5.
    EXPECT_EQ(b.controller->ColliderTop(), eng::Vector3(3, 2, 0));
    EXPECT_EQ(b.controller->ColliderLeft(), eng::Vector3(2.5f, 1, 0));
    EXPECT_EQ(b.controller->ColliderMid(), eng::Vector3(3, 1, 0));
}

}  // namespace
}  // namespace game::testing
