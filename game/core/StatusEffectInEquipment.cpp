#include "game/core/StatusEffectInEquipment.h"

#include "game/core/JsonField.h"

namespace game {
namespace {

template <class J>
void Write(J& j, const StatusEffectInEquipment& v) {
    j = J::object();
    JsonField::Write(j, "StatusType", v.StatusType);
    JsonField::Write(j, "ApplyOnHit", v.ApplyOnHit);
    JsonField::Write(j, "Chance", v.Chance);
}

template <class J>
void Read(const J& j, StatusEffectInEquipment& v) {
    JsonField::Read(j, "StatusType", v.StatusType);
    JsonField::Read(j, "ApplyOnHit", v.ApplyOnHit);
    JsonField::Read(j, "Chance", v.Chance);
}

}  // namespace

void to_json(nlohmann::json& j, const StatusEffectInEquipment& v) { Write(j, v); }
void to_json(nlohmann::ordered_json& j, const StatusEffectInEquipment& v) { Write(j, v); }
void from_json(const nlohmann::json& j, StatusEffectInEquipment& v) { Read(j, v); }
void from_json(const nlohmann::ordered_json& j, StatusEffectInEquipment& v) { Read(j, v); }

}  // namespace game
