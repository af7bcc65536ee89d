#include "game/combat/StatusEffectEquip.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void StatusEffectEquip::ApplyStatusOnHit(StatusEffectEquip*, bool) {}

void StatusEffectEquip::ApplyStatusOnThisCharacter(StatusEffectType, float, bool, bool, int) {}

void StatusEffectEquip::RemoveAllStatus() { ActiveStatusDict.clear(); }

void StatusEffectEquip::Reflect(eng::TypeBuilder<StatusEffectEquip>&) {}

ENG_REGISTER(StatusEffectEquip, eng::Behaviour)

}  // namespace game
