#include "game/combat/UltimateAbility.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void UltimateAbility::Reflect(eng::TypeBuilder<UltimateAbility>& t) {
    t.Field("UltimatePrefab", &UltimateAbility::UltimatePrefab);
}

ENG_REGISTER(UltimateAbility, Ability)

}  // namespace game
