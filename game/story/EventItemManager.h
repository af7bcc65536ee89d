#pragma once
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/core/PersistentSingleton.h"
#include "game/story/EventItemData.h"

namespace game {

// The registered event items and, per registration, how many were spawned and collected.
// The counters live in memory only.
class EventItemManager : public PersistentSingleton<EventItemManager> {
public:
    std::vector<eng::AssetRef<EventItemData>> EventItemDropList;

    // Registers the item with fresh counters; an item registered twice has two sets.
    void AddEventItem(EventItemData& data);
    // Counts one collected unit on the item's first registration; nothing for an unknown item.
    void AddAmount(const EventItemData& data);

    int SpawnedAmount(size_t registration) const { return _itemCurrentSpawnAmountList.at(registration); }
    int CollectedAmount(size_t registration) const { return _currentCollectedAmount.at(registration); }

    static void Reflect(eng::TypeBuilder<EventItemManager>& b);

private:
    std::vector<int> _itemCurrentSpawnAmountList;
    std::vector<int> _currentCollectedAmount;
};

}  // namespace game
