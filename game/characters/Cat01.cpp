/*
 * Registers a Character subtype that adds no reflected fields.
 */
#include "game/characters/Cat01.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void Cat01::Reflect(eng::TypeBuilder<Cat01>&) {}

ENG_REGISTER(Cat01, Character)

}  // namespace game
