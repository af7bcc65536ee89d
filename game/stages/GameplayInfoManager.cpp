#include "game/stages/GameplayInfoManager.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void GameplayInfoManager::ShowBigInfo(const std::string& info, bool special, float duration) {
    _bigInfo.push_back({info, special, duration});
}

void GameplayInfoManager::Reflect(eng::TypeBuilder<GameplayInfoManager>&) {}

ENG_REGISTER(GameplayInfoManager, eng::Behaviour)

}  // namespace game
