#pragma once
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "game/core/CollectibleType.h"
#include "game/core/int2.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The authored definition of one item, looked up by ItemUniqueId.
class CollectibleItemData : public eng::DataAsset {
public:
    int ItemUniqueId = 0;
    CollectibleType ItemType = CollectibleType::Familiar;
    std::string ItemName;  // one text for both languages
    std::string ItemDescription;
    std::string ItemBahasaDescription;
    int DefaultLevel = 0;
    int DefaultId = 0;
    int2 IdRange;  // both ends included
    std::string IconName;
    std::string IconBundleName;
    std::string PrefabName;
    std::string PrefabBundleName;
    std::vector<std::string> DescriptionEachLevel;  // entry 0 is level 1
    std::vector<std::string> DescriptionBahasaEachLevel;

    static void Reflect(eng::TypeBuilder<CollectibleItemData>& t);
};

}  // namespace game
