#include "game/combat/Enchantment.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void Enchantment::Reflect(eng::TypeBuilder<Enchantment>&) {}

ENG_REGISTER(Enchantment, eng::Behaviour)

}  // namespace game
