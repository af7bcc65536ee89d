/*
 * Registers the lookup asset type and hands its id, icon and template fields to the type builder,
 * which learns of a field only through its entry here.
 */
#include "game/core/CharacterLookupData.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void CharacterLookupData::Reflect(eng::TypeBuilder<CharacterLookupData>& t) {
    t.Field("CharacterUniqueId", &CharacterLookupData::CharacterUniqueId)
        .Field("IconName", &CharacterLookupData::IconName)
        .Field("IconBundleName", &CharacterLookupData::IconBundleName)
        .Field("PrefabName", &CharacterLookupData::PrefabName)
        .Field("PrefabBundleName", &CharacterLookupData::PrefabBundleName);
}

ENG_REGISTER(CharacterLookupData, eng::DataAsset)

}  // namespace game
