/*
 * Answers lookups for placing traps by round, from the LevelManager and the WalkableFloor that
 * exist at the time of the call; nothing is kept between calls.
 */
#include "game/stages/RoundPlacement.h"

#include "game/characters/Floor.h"
#include "game/characters/WalkableFloor.h"
#include "game/stages/LevelManager.h"

namespace game {

void RoundPlacement::CollectTrapRounds(int trapId, std::vector<int>& rounds, std::vector<int>* amounts) {
    // Both lists are emptied before the level is looked up, so old entries do not survive an early
    // return.
    rounds.clear();
    if (amounts) amounts->clear();
    LevelManager* level = LevelManager::TryGetInstance();
    if (!level) return;
    for (int r = 0; r < level->MaxRoundCount; ++r) {
        if (!level->HasTrap(r, trapId)) continue;
        rounds.push_back(r);
        // Entries stay paired by position: a trap in rounds 1 and 3 with amounts 2 and 5 gives {1,
        // 3} and {2, 5}.
        if (amounts) amounts->push_back(level->GetTrapData(r, trapId).TrapAmount);
    }
}

int RoundPlacement::FloorCount() {
    WalkableFloor* floor = WalkableFloor::TryGetInstance();
    return floor ? static_cast<int>(floor->FloorList.size()) : 0;
}

Floor* RoundPlacement::FloorAt(int i) {
    WalkableFloor* floor = WalkableFloor::TryGetInstance();
    if (!floor || i < 0 || i >= static_cast<int>(floor->FloorList.size())) return nullptr;
    return floor->FloorList[static_cast<size_t>(i)].get();
}

}  // namespace game
