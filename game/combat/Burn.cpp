/*
 * Deals damage as a share of the owner's maximum health each time the effect acts.
 */
#include "game/combat/Burn.h"

#include "engine/core/Mathf.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"

namespace game {

void Burn::Awake() {
    StatusEffect::Awake();
    StatusType = StatusEffectType::Burn;
}

void Burn::ApplyEffect() {
    CharacterControllerBase* controller = OwnerController();
    // Without a controller nothing can take the damage, so this action is skipped.
    if (!controller) return;
    const float rate = static_cast<float>(EffectRate) / 100.0f;
    // Based on maximum, not current, health: 4 percent of 240 is 9.6, so 10 damage each time.
    controller->OnGetDamage(
        eng::Mathf::RoundToInt(rate * static_cast<float>(_statusOwner->CurrentCharacterStatus.MaxHealth)));
}

void Burn::Reflect(eng::TypeBuilder<Burn>& t) { t.Field("EffectRate", &Burn::EffectRate); }

ENG_REGISTER(Burn, StatusEffect)

}  // namespace game
