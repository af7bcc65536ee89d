#include "game/stages/LevelManager.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void LevelManager::Reflect(eng::TypeBuilder<LevelManager>& t) { t.Field("BattleReady", &LevelManager::BattleReady); }

ENG_REGISTER(LevelManager, eng::Behaviour)

}  // namespace game
