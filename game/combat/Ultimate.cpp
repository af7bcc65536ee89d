/*
 * Registers Ultimate as a behaviour type with the engine.
 */
#include "game/combat/Ultimate.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

ENG_REGISTER(Ultimate, eng::Behaviour)

}  // namespace game
