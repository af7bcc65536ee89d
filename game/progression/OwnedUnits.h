#pragma once
#include "game/core/PlayerData.h"

namespace game {

// Materials are counted by grade in the save (levels 1, 2, 3), never as slots; any other
// level counts 0.
int MaterialCount(const PlayerData& data, int level);

// Units of an item owned at one level: the grade counter for a material (kind from the
// item database when one exists), the slots of that id and level otherwise.
int OwnedUnits(const PlayerData& data, int uniqueId, int level);

}  // namespace game
