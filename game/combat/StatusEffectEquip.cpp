#include "game/combat/StatusEffectEquip.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void StatusEffectEquip::Reflect(eng::TypeBuilder<StatusEffectEquip>&) {}

ENG_REGISTER(StatusEffectEquip, eng::Behaviour)

}  // namespace game
