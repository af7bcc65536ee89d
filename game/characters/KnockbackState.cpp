/*
 * Triggers the knockback animation on entry, counts its playing time and then ends itself, telling
 * listeners through OnStateComplete.
 */
#include "game/characters/KnockbackState.h"

#include "engine/anim/Animator.h"
#include "engine/core/Hash.h"
#include "engine/core/Time.h"
#include "game/characters/Character.h"

namespace game {

KnockbackState::KnockbackState(Character& owner) : _stateOwner(&owner) { Priority = 3; }

void KnockbackState::Enter() {
    State::Enter();
    _timer = 0.0f;
    Character* owner = _stateOwner.get();
    if (owner && owner->CharacterAnimator) owner->CharacterAnimator->SetTrigger("Knockback");
}

void KnockbackState::Execute() {
    Character* owner = _stateOwner.get();
    if (!owner) return;
    eng::Animator* animator = owner->CharacterAnimator.get();
    // Frames before the tagged animation plays are not counted.
    if (!CurrentStateHasTag(animator, eng::Hash(_animationTag))) return;
    // Negative means not measured yet; the length is then kept for later entries, as Enter resets
    // only the timer.
    if (_animationDuration < 0.0f) _animationDuration = CurrentAnimationLength(animator);
    _timer += eng::Time::deltaTime();
    if (_timer > _animationDuration) Exit();
}

void KnockbackState::Exit() {
    State::Exit();
    OnStateComplete.Raise();
}

}  // namespace game
