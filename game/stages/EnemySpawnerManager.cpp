/*
 * Keeps the current round's index and hands out the matching spawner, while the initialize and
 * wipeout calls are counted.
 */
#include "game/stages/EnemySpawnerManager.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

RoundEnemySpawner* EnemySpawnerManager::CurrentRoundSpawner() const {
    if (RoundSpawnerList.empty()) return nullptr;
    // With three spawners an id of 3 or -1 gives entry 0.
    const size_t index = _spawnerId >= 0 && static_cast<size_t>(_spawnerId) < RoundSpawnerList.size()
                             ? static_cast<size_t>(_spawnerId)
                             : 0;
    return RoundSpawnerList[index].get();
}

void EnemySpawnerManager::InitializeAllSpawner() {
    _spawnerId = 0;
    ++_initializeCount;
}

// Stored unchecked; CurrentRoundSpawner does the range check when it reads the id.
void EnemySpawnerManager::ChangeEnemySpawner(int round) { _spawnerId = round; }

void EnemySpawnerManager::WipeoutCurrentEnemy() { ++_wipeoutCount; }

void EnemySpawnerManager::Reflect(eng::TypeBuilder<EnemySpawnerManager>& t) {
    t.Field("RoundSpawnerList", &EnemySpawnerManager::RoundSpawnerList);
}

ENG_REGISTER(EnemySpawnerManager, eng::Behaviour)

}  // namespace game
