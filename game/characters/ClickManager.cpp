/*
 * Registers a behaviour that reflects no fields or methods.
 */
#include "game/characters/ClickManager.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void ClickManager::Reflect(eng::TypeBuilder<ClickManager>&) {}

ENG_REGISTER(ClickManager, eng::Behaviour)

}  // namespace game
