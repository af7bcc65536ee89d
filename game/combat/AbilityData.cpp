/*
 * Publishes an ability-set entry to the reflection system as its ability and its draw weight.
 */
#include "game/combat/AbilityData.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void AbilityData::Reflect(eng::TypeBuilder<AbilityData>& t) {
    t.Field("Ability", &AbilityData::Ability).Field("Chance", &AbilityData::Chance);
}

ENG_REGISTER_STRUCT(AbilityData)

}  // namespace game
