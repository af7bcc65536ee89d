/*
 * Moves the owner's body to the invincible layer and raises a flag on its controller when applied,
 * then undoes both at the end if the layer is still its own to give back.
 */
#include "game/combat/Invincible.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/combat/Protection.h"

namespace game {

void Invincible::Awake() {
    StatusEffect::Awake();
    StatusType = StatusEffectType::Invincibility;
    _oneTimeEffect = true;
}

void Invincible::ApplyEffect() {
    eng::GameObject& body = _statusOwner->gameObject();
    _characterLayer = body.layer;
    body.layer = CharacterControllerBase::kInvincibleLayer;
    if (CharacterControllerBase* controller = OwnerController()) controller->Invincible = true;
}

void Invincible::OnFinish() {
    // An effect that ended before it was applied has changed nothing, so the body is left alone.
    if (_hasApplied && _statusOwner) {
        eng::GameObject& body = _statusOwner->gameObject();
        const Protection* protection = body.GetComponent<Protection>();
        const bool barrierStands = protection && protection->Active();
        if (body.layer == CharacterControllerBase::kInvincibleLayer && !barrierStands) {
            // The normal status supplies the layer because the one seen on applying may already
            // have been the invincible layer, and restoring that would leave the fighter stuck on
            // it.
            body.layer = _statusOwner->CharacterStatusNormal.CharacterLayer;
            if (CharacterControllerBase* controller = OwnerController()) controller->Invincible = false;
        }
    }
    StatusEffect::OnFinish();
}

void Invincible::Reflect(eng::TypeBuilder<Invincible>&) {}

ENG_REGISTER(Invincible, StatusEffect)

}  // namespace game
