/*
 * Answers how many units of an item the player owns, hiding that materials live in counters while
 * other items live in slots.
 */
#include "game/progression/OwnedUnits.h"

#include "game/core/EntityDatabase.h"

namespace game {

int MaterialCount(const PlayerData& data, int level) {
    switch (level) {
        case 1:
            return data.MaterialAmount;
        case 2:
            return data.MaterialRareAmount;
        case 3:
            return data.MaterialSuperRareAmount;
        default:
            return 0;
    }
}

int OwnedUnits(const PlayerData& data, int uniqueId, int level) {
    EntityDatabase* database = EntityDatabase::TryGetInstance();
    // Without a database, or for an id it does not know, the item is counted by slots.
    const bool material = database && database->HasItemData(uniqueId) &&
                          database->GetItemType(uniqueId) == CollectibleType::Material;
    return material ? MaterialCount(data, level) : data.GetItemOwn(uniqueId, level);
}

}  // namespace game
