/*
 * Checks when StateDrivenAction makes its authored calls as an animator moves from state to state.
 * On appends a state action whose persistent call targets a CallJournal component, Step advances
 * the scene, and the tests compare the texts gathered in the journal. The fixture's constructor
 * builds the journal first, because the calls added later carry a pointer to it. Clearing the
 * journal between steps separates the calls of one frame from those of the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "game/characters/StateDrivenAction.h"
#include "tests/game/characters/FighterFixture.h"

namespace game::testing {

// Writes down the authored calls it receives.
class CallJournal : public eng::Behaviour {
public:
    std::vector<std::string> calls;
    void Note(std::string text) { calls.push_back(std::move(text)); }
    // A PersistentCall finds its method by the text "Note", so the name registered here has to
    // match the one On passes.
    static void Reflect(eng::TypeBuilder<CallJournal>& t) { t.Method("Note", &CallJournal::Note); }
};
ENG_REGISTER(CallJournal, eng::Behaviour)

namespace {

class StateDrivenActionTest : public FighterFixture {
protected:
    StateDrivenActionTest() {
        journal = MakeObject("Journal")->AddComponent<CallJournal>();
        eng::GameObject* holder = MakeObject("Animated");
        animator = holder->AddComponent<eng::Animator>();
        animator->SetRuntimeAnimatorController(FighterController());
        driven = holder->AddComponent<StateDrivenAction>();
        driven->TargetedAnimator = animator;
    }
    void On(const std::string& state, StateAction::CallType when, const std::string& text) {
        StateAction action;
        action.StateName = state;
        action.CallOn = when;
        action.Callback.persistentCalls.push_back(eng::PersistentCall{journal, "", "Note", text});
        driven->StateActionList.push_back(action);
    }

    CallJournal* journal = nullptr;
    eng::Animator* animator = nullptr;
    StateDrivenAction* driven = nullptr;
};

TEST_F(StateDrivenActionTest, LeavingFiresBeforeEnteringThenTheContinuousCalls) {
    // The list runs in the reverse of the expected firing order. A pass therefore shows that the
    // call type decides the order, not the position in the list.
    On("Knockback", StateAction::CallType::Continuous, "in knockback");
    On("Knockback", StateAction::CallType::EnterState, "enter knockback");
    On("Idle", StateAction::CallType::ExitState, "leave idle");
    On("Idle", StateAction::CallType::EnterState, "enter idle");
    Step();
    EXPECT_EQ(journal->calls, std::vector<std::string>{"enter idle"});
    journal->calls.clear();
    animator->SetTrigger("Knockback");
    Step();  // the animator moves after the frame's Update
    Step();
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"leave idle", "enter knockback", "in knockback"}));
    journal->calls.clear();
    Step();
    EXPECT_EQ(journal->calls, std::vector<std::string>{"in knockback"});
}

TEST_F(StateDrivenActionTest, AnAnimatorSwitchedOffLeavesItsStateEveryFrame) {
    On("Idle", StateAction::CallType::ExitState, "leave idle");
    Step();
    animator->SetEnabled(false);
    Step();
    Step();
    // The first Step, with the animator on, adds nothing, as entering "Idle" has no action here.
    // The two entries come from the two frames after the switch-off, one each.
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"leave idle", "leave idle"}));
}

TEST_F(StateDrivenActionTest, WithoutAnAnimatorNothingHappens) {
    On("Idle", StateAction::CallType::EnterState, "enter idle");
    driven->TargetedAnimator.reset();
    Step();
    EXPECT_TRUE(journal->calls.empty());
}

}  // namespace
}  // namespace game::testing
