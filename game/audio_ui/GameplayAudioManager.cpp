#include "game/audio_ui/GameplayAudioManager.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void GameplayAudioManager::PlaySound(const std::string&) {}

void GameplayAudioManager::PlaySound(const std::string&, const eng::Vector3&) {}

void GameplayAudioManager::Reflect(eng::TypeBuilder<GameplayAudioManager>&) {}

ENG_REGISTER(GameplayAudioManager, eng::Behaviour)

}  // namespace game
