/*
 * These tests script buttons and stick frame by frame and check what the input manager reports for
 * them. A probe component records the manager's two outputs once per frame, so tests can look at a
 * past frame by index as well as at the latest value. They cover priority between inputs, the
 * split between a short press and a charge, and what happens to a hold while control is switched
 * off. Scripted input is static, so it is released both before and after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/InputManager.h"
#include "tests/game/GameFixture.h"

namespace game::testing {

// Records what the player controller would read, after the input manager's frame step.
class InputProbe : public eng::Behaviour {
public:
    // Both lists grow by one entry per frame, so index i holds frame i + 1 counted from the start
    // or the last clear.
    std::vector<InputManager::InputType> current;
    std::vector<InputManager::InputType> charge;
    void Update() override {
        current.push_back(manager->CurrentInput());
        charge.push_back(manager->ChargeMainButton());
    }
    InputManager* manager = nullptr;
    static void Reflect(eng::TypeBuilder<InputProbe>&) {}
};

ENG_REGISTER(InputProbe, eng::Behaviour)

namespace {

using Type = InputManager::InputType;
using Script = eng::Input::Script;
// An eighth of a second is exact in binary, so eight frames add up to exactly 1 s and the
// threshold tests do not depend on rounding.
constexpr float kFrame = 0.125f;

class InputManagerTest : public GameFixture {
protected:
    InputManagerTest() {
        Script::ReleaseAll();
        input = MakeObject("Input")->AddComponent<InputManager>();
        input->DashButtonName = "Dash";
        // The two entries differ in their flag: Attack can be held to charge and reports its press
        // on release, while Skill triggers in the frame it is pressed.
        input->ButtonList = {ButtonInput{"Attack", true}, ButtonInput{"Skill", false}};
        probe = MakeObject("Probe")->AddComponent<InputProbe>();
        // The probe's Update uses this pointer unchecked, so it must be set before the first frame
        // runs.
        probe->manager = input;
    }
    ~InputManagerTest() override { Script::ReleaseAll(); }

    // Axis and touch phase are set together because movement depends on both: a full axis with the
    // wrong phase counts as no input.
    void Stick(float h, eng::TouchPhase phase) {
        Script::SetAxis("Horizontal", h);
        Script::SetStickTouchPhase(phase);
    }
    // Holds the button for the given frames, then releases it and runs one more frame.
    void HoldFrames(const char* button, int frames) {
        Script::PressButton(button);
        for (int i = 0; i < frames; ++i) Step(kFrame);
        Script::ReleaseButton(button);
        // The extra frame lets the manager see the release, so a hold of n frames leaves n + 1
        // entries and the last is the release frame.
        Step(kFrame);
    }
    int Count(const std::vector<Type>& seen, Type t) const {
        int n = 0;
        for (Type s : seen) n += s == t ? 1 : 0;
        return n;
    }

    InputManager* input = nullptr;
    InputProbe* probe = nullptr;
};

TEST_F(InputManagerTest, PressesBeatTheStickForOneFrame) {
    struct Row {
        const char* name;
        std::vector<const char*> pressed;
        Type thisFrame;
        Type nextFrame;
    };
    const Row rows[] = {
        {"stick and attack", {"Skill"}, Type::TriggerInput, Type::MovementInput},
        {"stick, dash and attack", {"Skill", "Dash"}, Type::Dash, Type::MovementInput},
        {"stick alone", {}, Type::MovementInput, Type::MovementInput},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clearing makes entries 0 and 1 belong to this row, whatever earlier rows recorded.
        probe->current.clear();
        Stick(1.0f, eng::TouchPhase::Moved);
        for (const char* b : row.pressed) Script::PressButton(b);
        Step(kFrame);
        for (const char* b : row.pressed) Script::ReleaseButton(b);
        // The buttons are up but the stick is still moved, so this frame shows that movement
        // returns as soon as the press is over.
        Step(kFrame);
        ASSERT_EQ(probe->current.size(), 2u);
        EXPECT_EQ(probe->current[0], row.thisFrame);
        EXPECT_EQ(probe->current[1], row.nextFrame);
        // Ending the stick brings the manager back to no input, so one row cannot colour the next.
        Stick(0.0f, eng::TouchPhase::Ended);
        Step(kFrame);
        EXPECT_EQ(input->CurrentInput(), Type::NoInput);
    }
}

TEST_F(InputManagerTest, TheStickCountsOnlyWhileItsFingerMoves) {
    for (eng::TouchPhase phase : {eng::TouchPhase::Began, eng::TouchPhase::Ended, eng::TouchPhase::Canceled}) {
        Stick(1.0f, phase);
        Step(kFrame);
        EXPECT_EQ(probe->current.back(), Type::NoInput);
    }
    Stick(1.0f, eng::TouchPhase::Stationary);
    Step(kFrame);
    EXPECT_EQ(probe->current.back(), Type::MovementInput);
}

TEST_F(InputManagerTest, AShortHoldIsAPressOnRelease) {
    HoldFrames("Attack", 5);  // 0.625 s, under the 1 s threshold
    EXPECT_EQ(Count(probe->current, Type::TriggerInput), 1);
    EXPECT_EQ(probe->current.back(), Type::TriggerInput);  // in the release frame
    EXPECT_EQ(Count(probe->charge, Type::NoInput), static_cast<int>(probe->charge.size()));
}

TEST_F(InputManagerTest, ALongHoldChargesAndReleasesOnce) {
    HoldFrames("Attack", 12);  // 1.5 s
    // Frames 1-8 add up to 1 s, not beyond it; from frame 9 the hold is a charge.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(probe->charge[i], Type::NoInput) << i;
    for (int i = 8; i < 12; ++i) EXPECT_EQ(probe->charge[i], Type::Charge) << i;
    EXPECT_EQ(probe->charge[12], Type::ChargeRelease);
    EXPECT_EQ(Count(probe->current, Type::TriggerInput), 0);
    Step(kFrame);
    EXPECT_EQ(input->ChargeMainButton(), Type::NoInput);
}

TEST_F(InputManagerTest, WithInputOffTheListFreezesUntilInputReturnsAndAFrameIsQuiet) {
    Stick(1.0f, eng::TouchPhase::Moved);
    Step(kFrame);
    input->ChangeControlPermit(false);
    Stick(0.0f, eng::TouchPhase::Ended);
    // Four frames pass with the stick already let go, yet the old movement value must still be
    // reported, because the list is not refreshed while control is off.
    RunFor(0.5f, kFrame);
    EXPECT_EQ(input->CurrentInput(), Type::MovementInput);
    input->ChangeControlPermit(true);
    Step(kFrame);
    EXPECT_EQ(input->CurrentInput(), Type::NoInput);
}

TEST_F(InputManagerTest, AReleaseLostWhileInputWasOffEndsTheCharge) {
    Script::PressButton("Attack");
    // Ten frames make 1.25 s, past the 1 s threshold, so the hold is already a charge when control
    // is taken away.
    for (int i = 0; i < 10; ++i) Step(kFrame);
    ASSERT_EQ(input->ChargeMainButton(), Type::Charge);
    input->ChangeControlPermit(false);
    // The release happens while the manager is not reading input, so on return it must notice that
    // the button is no longer held instead of waiting for a release event.
    Script::ReleaseButton("Attack");
    RunFor(0.5f, kFrame);
    EXPECT_EQ(input->ChargeMainButton(), Type::Charge);  // frozen while off
    input->ChangeControlPermit(true);
    Step(kFrame);
    EXPECT_EQ(input->ChargeMainButton(), Type::NoInput);
    // Without this reset the old 1.25 s would carry over, and the two-frame press below would
    // count as a charge.
    EXPECT_FLOAT_EQ(input->HoldTime(), 0.0f);
    // A new short press is an ordinary attack again, not a release of the old charge.
    HoldFrames("Attack", 2);
    EXPECT_EQ(probe->current.back(), Type::TriggerInput);
}

TEST_F(InputManagerTest, AHoldStillHeldWhenInputReturnsKeepsCharging) {
    Script::PressButton("Attack");
    for (int i = 0; i < 10; ++i) Step(kFrame);
    // The button stays down across the gap, so the same return path must keep this charge, unlike
    // the lost release in the test before.
    input->ChangeControlPermit(false);
    Step(kFrame);
    input->ChangeControlPermit(true);
    Step(kFrame);
    EXPECT_EQ(input->ChargeMainButton(), Type::Charge);
    Script::ReleaseButton("Attack");
}

TEST_F(InputManagerTest, TheUltimateButtonNeedsItsObject) {
    input->ShowUltimateButton(true);  // no object tagged "Ultimate Button": nothing at all
    input->ShowDashButton(false);
    Step(kFrame);
    EXPECT_FALSE(input->UltimateButton);
}

}  // namespace
}  // namespace game::testing
