/*
 * Polls one animator layer each frame and turns changes of its state hash into authored callbacks.
 * Update compares the current hash with the remembered one, runs the exit entries of the old
 * state, then the enter entries of the new one, and last the continuous entries. Nothing is
 * remembered before the first active frame, so that frame fires enter without exit.
 */
#include "game/characters/StateDrivenAction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Hash.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void StateDrivenAction::InvokeWhere(StateAction::CallType callOn, int stateHash) {
    // A copy: a callback may change the list.
    const std::vector<StateAction> actions = StateActionList;
    for (const StateAction& action : actions) {
        if (action.CallOn != callOn || eng::Hash(action.StateName) != stateHash) continue;
        eng::EventList<> callback = action.Callback;
        callback.Invoke();
    }
}

void StateDrivenAction::Update() {
    eng::Animator* animator = TargetedAnimator.get();
    if (!animator) return;
    if (!animator->isActiveAndEnabled()) {
        // Repeats every frame while the animator stays off.
        if (_oldStateHashName) InvokeWhere(StateAction::CallType::ExitState, *_oldStateHashName);
        return;
    }
    const eng::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(Layer);
    const int h = info.shortNameHash;
    // Going from hash 5 to 9 runs exit for 5, stores 9, then runs enter for 9. A state that
    // restarts itself keeps its hash and fires neither.
    if (!_oldStateHashName || *_oldStateHashName != h) {
        if (_oldStateHashName) InvokeWhere(StateAction::CallType::ExitState, *_oldStateHashName);
        _oldStateHashName = h;
        InvokeWhere(StateAction::CallType::EnterState, h);
    }
    // Copied after the exit and enter callbacks, so entries they added can already run this frame.
    const std::vector<StateAction> actions = StateActionList;
    for (const StateAction& action : actions) {
        if (action.CallOn != StateAction::CallType::Continuous || !info.IsName(action.StateName)) continue;
        eng::EventList<> callback = action.Callback;
        callback.Invoke();
    }
}

void StateDrivenAction::Reflect(eng::TypeBuilder<StateDrivenAction>& t) {
    t.Field("TargetedAnimator", &StateDrivenAction::TargetedAnimator)
        .Field("Layer", &StateDrivenAction::Layer)
        .Field("StateActionList", &StateDrivenAction::StateActionList);
}

ENG_REGISTER(StateDrivenAction, eng::Behaviour)

}  // namespace game
