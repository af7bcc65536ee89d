#pragma once
#include <string>

#include "game/stages/RoundEnemySpawner.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// How one round releases its enemies. A round is a boss round when it has a boss condition
// and a boss name.
struct RoundSpawnerData {
    int RoundId = 0;
    int MaxEnemySpawned = 0;  // the boss included
    int MaxEnemyInArea = 0;   // alive at once
    float SpawnInterval = 0.0f;
    std::string BossBundleName;
    std::string BossName;
    RoundEnemySpawner::SpawnBoss BossSpawnCondition = RoundEnemySpawner::SpawnBoss::None;
    RoundEnemySpawner::ClearCondition ClearCondition = RoundEnemySpawner::ClearCondition::AllEnemyDefeated;

    bool IsBossRound() const { return BossSpawnCondition != RoundEnemySpawner::SpawnBoss::None && !BossName.empty(); }

    static void Reflect(eng::TypeBuilder<RoundSpawnerData>& t);
};

}  // namespace game
