#include "game/core/WeaponStatus.h"

#include "game/core/JsonField.h"

namespace game {
namespace {

template <class J>
void Write(J& j, const WeaponStatus& v) {
    j = J::object();
    JsonField::Write(j, "Speed", v.Speed);
    JsonField::Write(j, "Strength", v.Strength);
    JsonField::Write(j, "Defense", v.Defense);
    JsonField::Write(j, "MaxHealth", v.MaxHealth);
    JsonField::Write(j, "MaxEnergy", v.MaxEnergy);
    JsonField::Write(j, "CriticalRate", v.CriticalRate);
    JsonField::Write(j, "CriticalMultiplier", v.CriticalMultiplier);
    JsonField::Write(j, "StatusChanceMultiplier", v.StatusChanceMultiplier);
    JsonField::Write(j, "UltimateBonusValue", v.UltimateBonusValue);
    JsonField::Write(j, "DashChargeBonusValue", v.DashChargeBonusValue);
    JsonField::Write(j, "LifeAff", v.LifeAff);
    JsonField::Write(j, "KnowledgeAff", v.KnowledgeAff);
    JsonField::Write(j, "CourageAff", v.CourageAff);
    JsonField::Write(j, "EnduranceAff", v.EnduranceAff);
    JsonField::Write(j, "ControlAff", v.ControlAff);
}

template <class J>
void Read(const J& j, WeaponStatus& v) {
    JsonField::Read(j, "Speed", v.Speed);
    JsonField::Read(j, "Strength", v.Strength);
    JsonField::Read(j, "Defense", v.Defense);
    JsonField::Read(j, "MaxHealth", v.MaxHealth);
    JsonField::Read(j, "MaxEnergy", v.MaxEnergy);
    JsonField::Read(j, "CriticalRate", v.CriticalRate);
    JsonField::Read(j, "CriticalMultiplier", v.CriticalMultiplier);
    JsonField::Read(j, "StatusChanceMultiplier", v.StatusChanceMultiplier);
    JsonField::Read(j, "UltimateBonusValue", v.UltimateBonusValue);
    JsonField::Read(j, "DashChargeBonusValue", v.DashChargeBonusValue);
    JsonField::Read(j, "LifeAff", v.LifeAff);
    JsonField::Read(j, "KnowledgeAff", v.KnowledgeAff);
    JsonField::Read(j, "CourageAff", v.CourageAff);
    JsonField::Read(j, "EnduranceAff", v.EnduranceAff);
    JsonField::Read(j, "ControlAff", v.ControlAff);
}

}  // namespace

void to_json(nlohmann::json& j, const WeaponStatus& v) { Write(j, v); }
void to_json(nlohmann::ordered_json& j, const WeaponStatus& v) { Write(j, v); }
void from_json(const nlohmann::json& j, WeaponStatus& v) { Read(j, v); }
void from_json(const nlohmann::ordered_json& j, WeaponStatus& v) { Read(j, v); }

}  // namespace game
