/*
 * Registers a spawner's id and its monster list with reflection as one struct.
 */
#include "game/stages/SpawnerData.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void SpawnerData::Reflect(eng::TypeBuilder<SpawnerData>& t) {
    t.Field("SpawnId", &SpawnerData::SpawnId).Field("MonsterList", &SpawnerData::MonsterList);
}

ENG_REGISTER_STRUCT(SpawnerData)

}  // namespace game
