/*
 * Derives an item's sell price from the buy price of the variant that fits best.
 */
#include "game/progression/ItemInShopData.h"

#include "engine/core/Mathf.h"

namespace game {

int ItemInShopData::GetVariantSellPrice(int level, int id) const {
    const ItemInShopVariant* ofLevel = nullptr;
    for (const ItemInShopVariant& variant : ItemVariantList) {
        if (variant.Level != level) continue;
        if (variant.Id == id) {
            ofLevel = &variant;
            break;
        }
        // Remembers the first variant of the level as a fallback; the search goes on, since an
        // exact id may still follow and replace it.
        if (!ofLevel) ofLevel = &variant;
    }
    if (!ofLevel) return -1;
    // Dividing as float keeps the fraction: 30 percent of 42 is 12.6, rounded to 13, where integer
    // division would make the factor 0.
    return eng::Mathf::RoundToInt(static_cast<float>(SellPricePercent) / 100.0f * static_cast<float>(ofLevel->BuyPrice));
}

void ItemInShopData::Reflect(eng::TypeBuilder<ItemInShopData>& t) {
    t.Field("ItemUniqueId", &ItemInShopData::ItemUniqueId)
        .Field("SellOnly", &ItemInShopData::SellOnly)
        .Field("SellPricePercent", &ItemInShopData::SellPricePercent)
        .Field("ItemVariantList", &ItemInShopData::ItemVariantList);
}

ENG_REGISTER(ItemInShopData, eng::DataAsset)

}  // namespace game
