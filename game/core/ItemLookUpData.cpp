/*
 * Exposes the id and name of a lookup asset to reflection and registers its type.
 */
#include "game/core/ItemLookUpData.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void ItemLookUpData::Reflect(eng::TypeBuilder<ItemLookUpData>& t) {
    t.Field("UniqueId", &ItemLookUpData::UniqueId).Field("LookupName", &ItemLookUpData::LookupName);
}

ENG_REGISTER(ItemLookUpData, eng::DataAsset)

}  // namespace game
