#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/progression/Rune.h"

namespace game {

// What one rune slot of the stats panel holds, as data only: the screen itself keeps its
// rune slots as plain numbers and never reads this.
class EquipmentSlot : public eng::Behaviour {
public:
    int SlotId = 0;

    static void Reflect(eng::TypeBuilder<EquipmentSlot>& t);

private:
    int _lifeAffinity = 0;
    int _knowledgeAffinity = 0;
    int _courageAffinity = 0;
    int _enduranceAffinity = 0;
    int _controlAffinity = 0;
    Rune _rune;
    nlohmann::json _runeData;
};

}  // namespace game
