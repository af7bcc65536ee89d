#include "game/combat/UltimateAbility.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/progression/ConsumableManager.h"

namespace game {

void UltimateAbility::UseAbility() {
    Ability::UseAbility();
    const Character* owner = Owner();
    if (!owner || owner->CharacterType != CharacterTypes::Player) return;
    ConsumableManager* consumables = ConsumableManager::TryGetInstance();
    if (consumables && consumables->IsUseItem(ConsumableType::UltimateMax)) consumables->StopItemUse();
}

void UltimateAbility::Reflect(eng::TypeBuilder<UltimateAbility>& t) {
    t.Field("UltimatePrefab", &UltimateAbility::UltimatePrefab);
}

ENG_REGISTER(UltimateAbility, Ability)

}  // namespace game
