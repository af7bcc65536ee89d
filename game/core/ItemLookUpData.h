#pragma once
#include <string>

#include "engine/assets/DataAsset.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Base of the per-item stat lookups (runes, familiars), keyed by the item's unique id.
class ItemLookUpData : public eng::DataAsset {
public:
    int UniqueId = 0;
    std::string LookupName;

    static void Reflect(eng::TypeBuilder<ItemLookUpData>& t);
};

}  // namespace game
