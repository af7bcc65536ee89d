/*
 * Triggers the defeat animation on entry, then counts time in Execute only while the tagged
 * animation plays, and calls Exit, which raises OnStateComplete, once its length has passed.
 */
#include "game/characters/DeadState.h"

#include "engine/anim/Animator.h"
#include "engine/core/Hash.h"
#include "engine/core/Time.h"
#include "game/characters/Character.h"

namespace game {

DeadState::DeadState(Character& owner) : _stateOwner(&owner) { Priority = 4; }

void DeadState::Enter() {
    State::Enter();
    _timer = 0.0f;
    Character* owner = _stateOwner.get();
    if (owner && owner->CharacterAnimator) owner->CharacterAnimator->SetTrigger("IsDefeated");
}

void DeadState::Execute() {
    Character* owner = _stateOwner.get();
    if (!owner) return;
    eng::Animator* animator = owner->CharacterAnimator.get();
    if (!CurrentStateHasTag(animator, eng::Hash(_animationTag))) return;
    // Negative means not measured yet; the length is read only after the tagged animation has
    // become the current one.
    if (_animationDuration < 0.0f) _animationDuration = CurrentAnimationLength(animator);
    _timer += eng::Time::deltaTime();
    if (_timer > _animationDuration) Exit();
}

void DeadState::Exit() {
    State::Exit();
    OnStateComplete.Raise();
}

}  // namespace game
