/*
 * Registers the boss handle for reflection with no fields of its own.
 */
#include "game/combat/BossAbilityHandle.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void BossAbilityHandle::Reflect(eng::TypeBuilder<BossAbilityHandle>&) {}

ENG_REGISTER(BossAbilityHandle, AbilityHandle)

}  // namespace game
