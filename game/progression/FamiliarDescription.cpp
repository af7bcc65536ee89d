/*
 * Registers the struct and its three fields with reflection by name; FamiliarLookup in turn
 * reflects a whole list of these entries as one field.
 */
#include "game/progression/FamiliarDescription.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void FamiliarDescription::Reflect(eng::TypeBuilder<FamiliarDescription>& t) {
    t.Field("UniqueId", &FamiliarDescription::UniqueId)
        .Field("AbilityDescriptionList", &FamiliarDescription::AbilityDescriptionList)
        .Field("AbilityBahasaDescriptionList", &FamiliarDescription::AbilityBahasaDescriptionList);
}

ENG_REGISTER_STRUCT(FamiliarDescription)

}  // namespace game
