#include "game/stages/GeneralObjectManager.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void GeneralObjectManager::Reflect(eng::TypeBuilder<GeneralObjectManager>&) {}

ENG_REGISTER(GeneralObjectManager, eng::Behaviour)

}  // namespace game
