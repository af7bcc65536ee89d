/*
 * Makes the per-round spawn settings known to the reflection system;
 * RoundEnemySpawner::InitializeRound later picks its row by RoundId.
 */
#include "game/stages/RoundSpawnerData.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

// A new member stays out of reflection until it is listed here. IsBossRound needs no entry, being
// worked out from two listed fields.
void RoundSpawnerData::Reflect(eng::TypeBuilder<RoundSpawnerData>& t) {
    t.Field("RoundId", &RoundSpawnerData::RoundId)
        .Field("MaxEnemySpawned", &RoundSpawnerData::MaxEnemySpawned)
        .Field("MaxEnemyInArea", &RoundSpawnerData::MaxEnemyInArea)
        .Field("SpawnInterval", &RoundSpawnerData::SpawnInterval)
        .Field("BossBundleName", &RoundSpawnerData::BossBundleName)
        .Field("BossName", &RoundSpawnerData::BossName)
        .Field("BossSpawnCondition", &RoundSpawnerData::BossSpawnCondition)
        .Field("ClearCondition", &RoundSpawnerData::ClearCondition);
}

ENG_REGISTER_STRUCT(RoundSpawnerData)

}  // namespace game
