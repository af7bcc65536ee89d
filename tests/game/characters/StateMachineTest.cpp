/*
 * Checks how StateMachine chooses between a running state and a requested one: same class, higher
 * priority, or neither. ProbeState instances write their Enter and Exit into one shared journal,
 * which shows the order of the handovers as well as the result. A state reports its end through
 * OnStateComplete, and the machine reacts to that by taking the next queued state or going idle.
 * The tests therefore drive the machine from two sides, with ExecuteState and by calling Exit on a
 * state directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/characters/State.h"
#include "game/characters/StateMachine.h"

namespace game {
namespace {

// A state that writes what happens to it; Kind makes distinct classes.
template <int Kind>
class ProbeState : public State {
public:
    ProbeState(std::string name, int priority, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {
        Priority = priority;
    }
    void Enter() override {
        State::Enter();
        journal_.push_back("enter " + name_);
    }
    // Raise comes last because a listening machine enters the next state inside that call. Written
    // earlier, the successor's "enter" would stand before this state's "exit" in the journal.
    void Exit() override {
        State::Exit();
        journal_.push_back("exit " + name_);
        OnStateComplete.Raise();
    }

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

using Walk = ProbeState<1>;
using Attack = ProbeState<2>;
using Charge = ProbeState<3>;
using Knockback = ProbeState<4>;

class StateMachineTest : public ::testing::Test {
protected:
    // The states keep a reference to the journal and the machine keeps pointers to states. Members
    // are destroyed in reverse order, so the machine goes first and the journal last.
    std::vector<std::string> journal;
    Walk walk{"walk", 1, journal};
    Attack attack{"attack", 2, journal};
    Charge charge{"charge", 2, journal};
    Knockback knockback{"knockback", 3, journal};
    StateMachine machine;
};

TEST_F(StateMachineTest, RequestsOfTheRunningClassQueueAndRunInTurn) {
    machine.ExecuteState(&attack);
    // The first request ran at once, so these three wait in the queue. The exits below then leave
    // 2, 1 and 0 waiting, and a fourth exit leaves the machine idle.
    for (int i = 0; i < 3; ++i) machine.ExecuteState(&attack);
    EXPECT_EQ(machine.NextStateList.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        attack.Exit();
        EXPECT_EQ(machine.CurrentState(), &attack);
        EXPECT_EQ(machine.NextStateList.size(), static_cast<size_t>(2 - i));
    }
    attack.Exit();
    EXPECT_EQ(machine.CurrentState(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter attack", "exit attack", "enter attack", "exit attack",
                                                 "enter attack", "exit attack", "enter attack", "exit attack"}));
}

TEST_F(StateMachineTest, PriorityDecidesBetweenClasses) {
    struct Row {
        const char* name;
        State* running;
        State* requested;
        State* current;  // afterwards
    };
    // Attack and charge both have priority 2, and neither interrupts the other: a request of
    // another class needs a strictly higher priority. The losers are dropped, not queued, since
    // queueing is kept for the running class.
    const Row rows[] = {
        {"charge during attack is dropped", &attack, &charge, &attack},
        {"walk during attack is dropped", &attack, &walk, &attack},
        {"attack during charge is dropped", &charge, &attack, &charge},
        {"attack interrupts walk", &walk, &attack, &attack},
        {"knockback interrupts attack", &attack, &knockback, &knockback},
        {"walk during knockback is dropped", &knockback, &walk, &knockback},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StateMachine m;
        m.ExecuteState(row.running);
        m.ExecuteState(row.requested);
        EXPECT_EQ(m.CurrentState(), row.current);
        EXPECT_TRUE(m.NextStateList.empty());
        // Ending the winner has to leave the machine idle. A losing request that was kept
        // somewhere would show up here as the current state.
        m.CurrentState()->Exit();
        EXPECT_EQ(m.CurrentState(), nullptr);
        // An interrupted state must have been exited by the machine, not just replaced, so it
        // counts as complete.
        if (row.current != row.running) {
            EXPECT_TRUE(row.running->HasComplete);
        }
    }
}

TEST_F(StateMachineTest, AHigherPriorityEmptiesTheQueueAndTheReplacedStateHandsOverNothing) {
    machine.ExecuteState(&attack);
    machine.ExecuteState(&attack);
    machine.ExecuteState(&attack);
    machine.ExecuteState(&knockback);
    EXPECT_EQ(machine.CurrentState(), &knockback);
    EXPECT_TRUE(machine.NextStateList.empty());
    EXPECT_EQ(journal, (std::vector<std::string>{"enter attack", "exit attack", "enter knockback"}));
    attack.Exit();  // the replaced state no longer reaches the machine
    EXPECT_EQ(machine.CurrentState(), &knockback);
}

TEST_F(StateMachineTest, AnEndedStateTheMachineWasNotToldOfIsReplacedWithoutAnotherExit) {
    machine.ExecuteState(&knockback);
    // Without this listener the machine doesn't hear of the exit and still holds knockback as its
    // current state. It can then learn that the state has ended only by looking at the state
    // itself.
    knockback.RemoveCompleteListener(&machine, &StateMachine::ChangeState);
    knockback.Exit();
    journal.clear();
    machine.ExecuteState(&walk);  // lower priority, but the running state has ended
    EXPECT_EQ(machine.CurrentState(), &walk);
    EXPECT_EQ(journal, std::vector<std::string>{"enter walk"});
}

TEST_F(StateMachineTest, ClearingExitsTheRunningStateEntersTheQueuedOneAndEmptiesTheQueue) {
    machine.ExecuteState(&attack);
    machine.ExecuteState(&attack);
    machine.ExecuteState(&attack);
    journal.clear();
    machine.ClearStateMachine();
    // Two requests were waiting. Exiting the running attack raises its completion, which enters
    // the first of them, and the second is thrown away, so the machine is left running and not
    // idle.
    EXPECT_EQ(journal, (std::vector<std::string>{"exit attack", "enter attack"}));
    EXPECT_EQ(machine.CurrentState(), &attack);
    EXPECT_TRUE(machine.NextStateList.empty());
}

TEST_F(StateMachineTest, ClearingAnIdleMachineDoesNothing) {
    machine.ClearStateMachine();
    EXPECT_EQ(machine.CurrentState(), nullptr);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace game
