/*
 * Decides which state runs and which requests wait. ExecuteState starts, queues, replaces or drops
 * a request, and the running state's completion leads to ChangeState, which takes the oldest
 * queued one. Begin subscribes the machine to each state it starts; replacement and completion
 * both unsubscribe it.
 */
#include "game/characters/StateMachine.h"

#include <typeinfo>

#include "game/characters/State.h"

namespace game {

void StateMachine::Begin(State* state) {
    _currentState = state;
    state->Enter();
    state->AddCompleteListener(this, &StateMachine::ChangeState);
}

void StateMachine::ExecuteState(State* newState) {
    if (!newState) return;
    if (!_currentState || _currentState->HasComplete) {
        Begin(newState);
        return;
    }
    // The dynamic class decides, not the object, and priority plays no part in queueing.
    if (typeid(*newState) == typeid(*_currentState)) {
        NextStateList.push_back(newState);
        return;
    }
    // With priority 2 running, a request of 2 is dropped and one of 3 replaces it.
    if (_currentState->Priority >= newState->Priority) return;
    // Unsubscribed first: the replaced state's completion must not reach the queue.
    State* replaced = _currentState;
    replaced->RemoveCompleteListener(this, &StateMachine::ChangeState);
    replaced->Exit();
    Begin(newState);
    NextStateList.clear();
}

void StateMachine::ChangeState() {
    if (_currentState) _currentState->RemoveCompleteListener(this, &StateMachine::ChangeState);
    if (!NextStateList.empty()) {
        State* next = NextStateList.front();
        // _currentState still points at the finished state; its HasComplete flag lets ExecuteState
        // start the next one instead of queueing it again.
        ExecuteState(next);
        // The entry is dropped only now: entering it may have queued more.
        if (!NextStateList.empty()) NextStateList.erase(NextStateList.begin());
    } else {
        _currentState = nullptr;
    }
}

void StateMachine::Update() {
    if (_currentState) _currentState->Execute();
}

void StateMachine::FixedUpdate() {
    if (_currentState) _currentState->ExecuteInFixedUpdate();
}

void StateMachine::ClearStateMachine() {
    if (_currentState) _currentState->Exit();
    NextStateList.clear();
}

}  // namespace game
