#include "game/stages/RoundEnemySpawner.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"

namespace game {

void RoundEnemySpawner::Reflect(eng::TypeBuilder<RoundEnemySpawner>& t) { t.Field("RoundId", &RoundEnemySpawner::RoundId); }

ENG_REGISTER(RoundEnemySpawner, eng::Behaviour)

}  // namespace game
