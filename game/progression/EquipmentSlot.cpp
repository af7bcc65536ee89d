/*
 * Exposes the slot's id and its five affinity numbers to reflection by name. The rune and its JSON
 * data are not listed, so code working through reflected fields does not see them.
 */
#include "game/progression/EquipmentSlot.h"

namespace game {

void EquipmentSlot::Reflect(eng::TypeBuilder<EquipmentSlot>& t) {
    t.Field("SlotId", &EquipmentSlot::SlotId)
        .Field("_lifeAffinity", &EquipmentSlot::_lifeAffinity)
        .Field("_knowledgeAffinity", &EquipmentSlot::_knowledgeAffinity)
        .Field("_courageAffinity", &EquipmentSlot::_courageAffinity)
        .Field("_enduranceAffinity", &EquipmentSlot::_enduranceAffinity)
        .Field("_controlAffinity", &EquipmentSlot::_controlAffinity);
}

ENG_REGISTER(EquipmentSlot, eng::Behaviour)

}  // namespace game
