#include "game/stages/StatusEffectUIHolder.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void StatusEffectUIHolder::Reflect(eng::TypeBuilder<StatusEffectUIHolder>&) {}

ENG_REGISTER(StatusEffectUIHolder, eng::Behaviour)

}  // namespace game
