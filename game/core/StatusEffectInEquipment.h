#pragma once

#include <nlohmann/json_fwd.hpp>

#include "game/core/StatusEffectType.h"

namespace game {

// A status effect that equipment inflicts (on hit when ApplyOnHit) with its chance. Compared by value.
struct StatusEffectInEquipment {
    StatusEffectType StatusType = StatusEffectType::Poison;
    bool ApplyOnHit = false;
    int Chance = 0;

    bool operator==(const StatusEffectInEquipment&) const = default;
};

void to_json(nlohmann::json& j, const StatusEffectInEquipment& v);
void to_json(nlohmann::ordered_json& j, const StatusEffectInEquipment& v);
void from_json(const nlohmann::json& j, StatusEffectInEquipment& v);
void from_json(const nlohmann::ordered_json& j, StatusEffectInEquipment& v);

}  // namespace game
