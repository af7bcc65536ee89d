#pragma once
#include <string>

#include "engine/assets/DataAsset.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Where a character's icon and template are found, by CharacterUniqueId.
class CharacterLookupData : public eng::DataAsset {
public:
    int CharacterUniqueId = 0;
    std::string IconName;
    std::string IconBundleName;
    std::string PrefabName;  // the template's asset name
    std::string PrefabBundleName;

    static void Reflect(eng::TypeBuilder<CharacterLookupData>& t);
};

}  // namespace game
