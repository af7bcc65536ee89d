/*
 * Lists the fields of an item definition under the names its asset files use, and registers the
 * type as a data asset.
 */
#include "game/core/CollectibleItemData.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

// ContentValidator reports a key in an item's file that has no field here, so a new member needs
// an entry too. It also looks up keys such as "IconBundleName" by their text, so a rename has to
// be made there as well.
void CollectibleItemData::Reflect(eng::TypeBuilder<CollectibleItemData>& t) {
    t.Field("ItemUniqueId", &CollectibleItemData::ItemUniqueId)
        .Field("ItemType", &CollectibleItemData::ItemType)
        .Field("ItemName", &CollectibleItemData::ItemName)
        .Field("ItemDescription", &CollectibleItemData::ItemDescription)
        .Field("ItemBahasaDescription", &CollectibleItemData::ItemBahasaDescription)
        .Field("DefaultLevel", &CollectibleItemData::DefaultLevel)
        .Field("DefaultId", &CollectibleItemData::DefaultId)
        .Field("IdRange", &CollectibleItemData::IdRange)
        .Field("IconName", &CollectibleItemData::IconName)
        .Field("IconBundleName", &CollectibleItemData::IconBundleName)
        .Field("PrefabName", &CollectibleItemData::PrefabName)
        .Field("PrefabBundleName", &CollectibleItemData::PrefabBundleName)
        .Field("DescriptionEachLevel", &CollectibleItemData::DescriptionEachLevel)
        .Field("DescriptionBahasaEachLevel", &CollectibleItemData::DescriptionBahasaEachLevel);
}

ENG_REGISTER(CollectibleItemData, eng::DataAsset)

}  // namespace game
