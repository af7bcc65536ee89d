/*
 * Makes the two fields of a spawn entry known to the engine by name.
 */
#include "game/stages/EnemySpawn.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void EnemySpawn::Reflect(eng::TypeBuilder<EnemySpawn>& t) {
    t.Field("EnemyPrefab", &EnemySpawn::EnemyPrefab).Field("Chance", &EnemySpawn::Chance);
}

ENG_REGISTER_STRUCT(EnemySpawn)

}  // namespace game
