#pragma once
#include <vector>

#include "game/core/ItemPack.h"
#include "game/core/Singleton.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The run's takings, held until the result screen writes them into the save: every item
// picked up (one entry per pick-up, in order) and the money.
class ItemCollector : public Singleton<ItemCollector> {
public:
    std::vector<ItemPack> CollectedItemPackList;
    int CollectedMoney = 0;

    void AddPackToCollection(const ItemPack& packToAdd) { CollectedItemPackList.push_back(packToAdd); }

    static void Reflect(eng::TypeBuilder<ItemCollector>& t);
};

}  // namespace game
