/*
 * Connects and disconnects a machine's handler on OnStateComplete, and reads layer 0 of an
 * animator for the derived states, with a neutral answer when there is no animator.
 */
#include "game/characters/State.h"

#include "engine/anim/Animator.h"
#include "game/characters/StateMachine.h"

namespace game {

void State::AddCompleteListener(StateMachine* machine, CompleteHandler handler) { OnStateComplete.Add(machine, handler); }

void State::RemoveCompleteListener(StateMachine* machine, CompleteHandler handler) {
    OnStateComplete.Remove(machine, handler);
}

bool State::CurrentStateHasTag(const eng::Animator* animator, int tagHash) {
    if (!animator) return false;
    return animator->GetCurrentAnimatorStateInfo(0).tagHash == tagHash;
}

float State::CurrentAnimationLength(const eng::Animator* animator) {
    if (!animator) return 0.0f;
    const auto clips = animator->GetCurrentAnimatorClipInfo(0);
    // In a blend of several clips only the first one's length counts.
    return clips.empty() ? 0.0f : clips.front().length;
}

}  // namespace game
