/*
 * Registers the behaviour with no reflected fields, as it has no state.
 */
#include "game/characters/Pathfinding.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void Pathfinding::Reflect(eng::TypeBuilder<Pathfinding>&) {}

ENG_REGISTER(Pathfinding, eng::Behaviour)

}  // namespace game
