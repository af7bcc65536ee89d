/*
 * Publishes the fields of ItemInShopVariant to the engine's reflection under text names and
 * registers the struct; it holds plain data and has no other behaviour here.
 */
#include "game/progression/ItemInShopVariant.h"

namespace game {

void ItemInShopVariant::Reflect(eng::TypeBuilder<ItemInShopVariant>& t) {
    t.Field("Level", &ItemInShopVariant::Level)
        .Field("Id", &ItemInShopVariant::Id)
        .Field("MinStory", &ItemInShopVariant::MinStory)
        .Field("MaxStory", &ItemInShopVariant::MaxStory)
        .Field("Stock", &ItemInShopVariant::Stock)
        .Field("BuyPrice", &ItemInShopVariant::BuyPrice);
}

ENG_REGISTER_STRUCT(ItemInShopVariant)

}  // namespace game
