/*
 * Takes a share of the owner's maximum health, not of what is left, through the controller's
 * damage entry point each time the effect is applied.
 */
#include "game/combat/Poison.h"

#include "engine/core/Mathf.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"

namespace game {

void Poison::Awake() {
    StatusEffect::Awake();
    StatusType = StatusEffectType::Poison;
}

void Poison::ApplyEffect() {
    CharacterControllerBase* controller = OwnerController();
    if (!controller) return;
    // The cast comes before the division, since 3 / 100 in integers is 0. A rate of 3 with 120
    // maximum health gives 3.6, rounded to 4 damage.
    const float rate = static_cast<float>(EffectRate) / 100.0f;
    controller->OnGetDamage(
        eng::Mathf::RoundToInt(rate * static_cast<float>(_statusOwner->CurrentCharacterStatus.MaxHealth)));
}

void Poison::Reflect(eng::TypeBuilder<Poison>& t) { t.Field("EffectRate", &Poison::EffectRate); }

ENG_REGISTER(Poison, StatusEffect)

}  // namespace game
