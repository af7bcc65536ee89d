#pragma once
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/progression/ItemInShopVariant.h"

namespace game {

// One entry of the shop catalogue: an item and the variants it is bought in. The shop
// and the equipment screen read their sell prices from the same entries.
class ItemInShopData : public eng::DataAsset {
public:
    int ItemUniqueId = 0;
    // Only gives sell prices; never offered for purchase.
    bool SellOnly = false;
    // The sell price as a percentage of a variant's buy price.
    int SellPricePercent = 0;
    std::vector<ItemInShopVariant> ItemVariantList;

    // The sell price of the variant with that level and id (else the first of that
    // level); -1 when no variant has the level.
    int GetVariantSellPrice(int level, int id) const;

    static void Reflect(eng::TypeBuilder<ItemInShopData>& t);
};

}  // namespace game
