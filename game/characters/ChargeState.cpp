/*
 * Sets the "IsCharge" animator flag on entry, then starts the ability's charge once the tagged
 * animation is playing. Leaving the state raises OnStateComplete.
 */
#include "game/characters/ChargeState.h"

#include "engine/anim/Animator.h"
#include "engine/core/Hash.h"
#include "game/characters/Character.h"
#include "game/combat/Ability.h"
#include "game/combat/AbilityHandle.h"

namespace game {

ChargeState::ChargeState(Character& owner) : _stateOwner(&owner) { Priority = 2; }

void ChargeState::Enter() {
    State::Enter();
    Character* owner = _stateOwner.get();
    if (!owner) return;
    // Taken once on entry, so a later change of the handle's current ability does not affect this
    // charge.
    _ownerAbility = owner->CharacterAbilityHandle ? owner->CharacterAbilityHandle->CurrentAbility.get() : nullptr;
    if (owner->CharacterAnimator) owner->CharacterAnimator->SetBool("IsCharge", true);
}

void ChargeState::Execute() {
    Character* owner = _stateOwner.get();
    Ability* ability = _ownerAbility.get();
    if (!owner || !ability) return;
    // The second condition keeps ChargeAbility from being called again while the ability is
    // already charging.
    if (CurrentStateHasTag(owner->CharacterAnimator.get(), eng::Hash(_animationTag)) &&
        ability->CurrentState != AbilityStates::Charge) {
        ability->ChargeAbility();
    }
}

void ChargeState::Exit() {
    State::Exit();
    OnStateComplete.Raise();
}

}  // namespace game
