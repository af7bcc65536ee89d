#pragma once

#include "engine/reflect/TypeBuilder.h"

namespace game {

// One buyable form of a shop entry's item: its level and variant, the story window in
// which it is offered, its first stock (negative: unlimited) and its price per unit.
struct ItemInShopVariant {
    int Level = 0;
    int Id = 0;
    int MinStory = 0;
    int MaxStory = 0;
    int Stock = 0;
    int BuyPrice = 0;

    static void Reflect(eng::TypeBuilder<ItemInShopVariant>& t);
};

}  // namespace game
