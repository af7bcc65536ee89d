/*
 * Runs one attack from animator trigger to completion event. Enter picks up the current ability
 * and hands its animation hash to the animator and the AttackTracker. Execute idles until the
 * tagged animator state is reached, then starts the ability and counts time by the rule for the
 * character's type. Exit stops the ability, clears what Enter set on the animator and tracker, and
 * raises OnStateComplete.
 */
#include "game/characters/AttackState.h"

#include "engine/anim/Animator.h"
#include "engine/core/Hash.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "game/characters/AttackTracker.h"
#include "game/characters/Character.h"
#include "game/combat/Ability.h"
#include "game/combat/AbilityHandle.h"

namespace game {

AttackState::AttackState(Character& owner) : _stateOwner(&owner) { Priority = 2; }

void AttackState::Enter() {
    State::Enter();
    _timer = 0.0f;
    Character* owner = _stateOwner.get();
    if (!owner) return;
    // Held for the whole attack, so a change of the current ability meanwhile does not affect this
    // one.
    _ownerAbility = owner->CharacterAbilityHandle ? owner->CharacterAbilityHandle->CurrentAbility.get() : nullptr;
    if (!_ownerAbility) return;
    _animationTag = _ownerAbility->AnimationTag;
    _animationTagHash = eng::Hash(_animationTag);
    if (eng::Animator* animator = owner->CharacterAnimator.get()) {
        // Set before the trigger, so the hash is already in place when the animator reacts to it.
        animator->SetInteger("AttackHash", _ownerAbility->AnimationHash);
        animator->SetTrigger(_animationTag == "Ultimate" ? "Ultimate" : "Attack");
    }
    if (auto* tracker = owner->GetComponent<AttackTracker>()) tracker->SetAnimationHash(_ownerAbility->AnimationHash);
}

void AttackState::Execute() {
    Character* owner = _stateOwner.get();
    Ability* ability = _ownerAbility.get();
    if (!owner || !ability) return;
    eng::Animator* animator = owner->CharacterAnimator.get();
    if (!CurrentStateHasTag(animator, _animationTagHash)) return;
    const float dt = eng::Time::deltaTime();
    switch (owner->CharacterType) {
        case CharacterTypes::Player:
            if (ability->IsDurational) {
                // Execute runs repeatedly, so the state check keeps an ability already in use from
                // being used again.
                if (ability->CurrentState != AbilityStates::InUse) ability->UseAbility();
                _timer += dt;
                if (_timer > ability->Duration) Exit();
                return;
            } else {
                // Only the sign of p matters: it turns the player and moves nothing. Zero input or
                // zero Speed leaves the facing alone.
                const float p = eng::Input::GetAxis("Horizontal") * owner->CurrentCharacterStatus.Speed * dt;
                if (p < 0.0f && owner->CurrentFacing() == CharacterFacing::Right) {
                    owner->SetCurrentFacing(CharacterFacing::Left);
                } else if (p > 0.0f && owner->CurrentFacing() != CharacterFacing::Right) {
                    owner->SetCurrentFacing(CharacterFacing::Right);
                }
                if (ability->CurrentState != AbilityStates::InUse) ability->UseAbility();
                // Read every frame: each attack of a combo has its own clip.
                _animationDuration = CurrentAnimationLength(animator);
                EndAfterAnimation();
            }
            return;
        case CharacterTypes::Nature:
            return;  // a nature object's controller ends its attack
        default: {
            if (ability->CurrentState != AbilityStates::InUse) ability->UseAbility();
            // The first length read for a tag serves all later attacks with that tag, even if
            // their clips differ in length.
            auto cached = _animationDurationDict.find(_animationTagHash);
            if (cached == _animationDurationDict.end()) {
                cached = _animationDurationDict.emplace(_animationTagHash, CurrentAnimationLength(animator)).first;
            }
            _animationDuration = cached->second;
            EndAfterAnimation();
            return;
        }
    }
}

void AttackState::EndAfterAnimation() {
    // Reached only in the tagged state, so the lead-in is not counted; a 0.8 second clip ends on
    // the first frame that takes the timer past 0.8.
    _timer += eng::Time::deltaTime();
    if (_timer > _animationDuration) Exit();
}

void AttackState::Exit() {
    if (Ability* ability = _ownerAbility.get()) ability->StopAbility();
    Character* owner = _stateOwner.get();
    if (owner && owner->CharacterAnimator) owner->CharacterAnimator->SetInteger("AttackHash", 0);
    State::Exit();
    // Cleared before the hand-over: in a combo the next attack sets the tracker on entry.
    if (owner) {
        if (auto* tracker = owner->GetComponent<AttackTracker>()) tracker->Clear();
    }
    // Raised last: a listener may enter the next attack at once, and the clean-up above would then
    // wipe its AttackHash and stop its ability.
    OnStateComplete.Raise();
}

}  // namespace game
