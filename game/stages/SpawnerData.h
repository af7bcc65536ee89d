#pragma once
#include <vector>

#include "game/stages/Monster.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The enemy list of one spawner, matched by SpawnId. As a stage's wild familiar, SpawnId is
// the round it shows up in.
struct SpawnerData {
    int SpawnId = 0;
    std::vector<Monster> MonsterList;

    static void Reflect(eng::TypeBuilder<SpawnerData>& t);
};

}  // namespace game
