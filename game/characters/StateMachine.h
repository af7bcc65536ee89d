#pragma once
#include <vector>

namespace game {

class State;

// Runs at most one action state of a fighter. A request of the running state's own class
// is queued (attack combos); any other request needs a strictly higher priority. The
// states belong to the controller; the machine only points at them.
class StateMachine {
public:
    std::vector<State*> NextStateList;  // oldest first; may hold one state several times

    State* CurrentState() const { return _currentState; }
    void SetCurrentState(State* state) { _currentState = state; }

    void ExecuteState(State* newState);
    // Heard from the current state when it ends: the next queued request, or idle.
    void ChangeState();
    void Update();
    void FixedUpdate();
    // Exits the running state (which hands over to the queue as usual), then empties it.
    void ClearStateMachine();

private:
    void Begin(State* state);

    State* _currentState = nullptr;
};

}  // namespace game
