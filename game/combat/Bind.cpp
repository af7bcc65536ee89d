/*
 * Sets the owner's Speed to zero and, at the finish, works out a speed that respects the other
 * effects still present.
 */
#include "game/combat/Bind.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"

namespace game {

void Bind::Awake() {
    StatusEffect::Awake();
    StatusType = StatusEffectType::Bind;
    _oneTimeEffect = true;
}

void Bind::ApplyEffect() {
    float& speed = _statusOwner->CurrentCharacterStatus.Speed;
    _characterSpeed = speed;
    speed = 0.0f;
}

void Bind::OnFinish() {
    if (_hasApplied && _statusOwner) {
        // Starts from the factored normal speed: 2 stays 0 while Freeze lasts and becomes -2 under
        // Confuse.
        float speed = FactoredNormalSpeed();
        if (OwnerHasEffect(StatusEffectType::Freeze)) speed *= 0.0f;
        if (OwnerHasEffect(StatusEffectType::Confuse)) speed = -speed;
        _statusOwner->CurrentCharacterStatus.Speed = speed;
    }
    StatusEffect::OnFinish();
}

void Bind::Reflect(eng::TypeBuilder<Bind>&) {}

ENG_REGISTER(Bind, StatusEffect)

}  // namespace game
