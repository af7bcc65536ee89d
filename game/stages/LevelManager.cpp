#include "game/stages/LevelManager.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void LevelManager::EndExploration(bool win) {
    if (_ended) return;  // the first outcome stands
    _ended = true;
    _won = win;
    BattleReady = false;
}

void LevelManager::Reflect(eng::TypeBuilder<LevelManager>& t) {
    t.Field("BattleReady", &LevelManager::BattleReady)
        .Field("Stage", &LevelManager::Stage)
        .Field("StageLevel", &LevelManager::StageLevel)
        .Field("CurrentActiveRoundId", &LevelManager::CurrentActiveRoundId)
        .Field("PlayerCantBeDefeated", &LevelManager::PlayerCantBeDefeated)
        .Field("LockUltimate", &LevelManager::LockUltimate)
        .Method("LockUlti", &LevelManager::LockUlti);
}

ENG_REGISTER(LevelManager, eng::Behaviour)

}  // namespace game
