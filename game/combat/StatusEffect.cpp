#include "game/combat/StatusEffect.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void StatusEffect::Reflect(eng::TypeBuilder<StatusEffect>& t) { t.Field("StatusType", &StatusEffect::StatusType); }

ENG_REGISTER(StatusEffect, eng::Behaviour)

}  // namespace game
