#pragma once
#include "engine/core/Event.h"

namespace eng {
class Animator;
}

namespace game {

class StateMachine;

// One action a fighter's state machine runs. A state ends itself (or is ended from
// outside) by Exit, which tells the listeners of OnStateComplete.
class State {
public:
    using CompleteHandler = void (StateMachine::*)();

    virtual ~State() = default;

    bool HasComplete = false;  // set by Exit, cleared by Enter
    int Priority = 0;          // only a strictly higher one replaces a running state
    eng::Event<> OnStateComplete;

    virtual void AddCompleteListener(StateMachine* machine, CompleteHandler handler);
    virtual void RemoveCompleteListener(StateMachine* machine, CompleteHandler handler);
    virtual void Enter() { HasComplete = false; }
    virtual void Execute() {}
    virtual void ExecuteInFixedUpdate() {}
    virtual void Exit() { HasComplete = true; }

protected:
    // Whether layer 0's current state carries the tag; false without an animator.
    static bool CurrentStateHasTag(const eng::Animator* animator, int tagHash);
    // The first clip playing on layer 0; 0 for a state without a clip or no animator.
    static float CurrentAnimationLength(const eng::Animator* animator);
};

}  // namespace game
