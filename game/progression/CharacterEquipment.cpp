/*
 * Keeps running totals of rune bonuses by adding a rune's values when it enters a slot and
 * subtracting the stored copy when it leaves. Equip and Unequip both go through Apply, so the slot
 * map and the totals change together, and listeners are told after both are up to date. OnEnable
 * zeroes the totals and empties the map in one go, so runes have to be equipped again after it.
 * The status effect and resistance lists are separate: editing them raises no event.
 */
#include "game/progression/CharacterEquipment.h"

#include <algorithm>

#include "game/core/DataManager.h"

namespace game {

void CharacterEquipment::OnEnable() {
    eng::Behaviour::OnEnable();
    // Without a data manager the rank keeps its previous value, and the rest of the reset still
    // runs.
    if (DataManager* data = DataManager::TryGetInstance()) KnightRank = data->GetKnightRank();
    MaxHealth = 0;
    MaxEnergy = 0;
    Speed = 0.0f;
    Strength = 0;
    Defense = 0;
    CriticalRate = 0;
    CriticalMultiplier = 0;
    StatusChanceMultiplier = 0;
    UltimateBonusSkillValue = 0.0f;
    DashChargeBonusValue = 0.0f;
    LifeAff = 0;
    KnowledgeAff = 0;
    CourageAff = 0;
    EnduranceAff = 0;
    ControlAff = 0;
    // The record has to be emptied together with the totals: a rune left in it would be subtracted
    // from zero by the next Unequip and push the totals negative.
    _slotData.clear();
}

// Adding and removing share this one list of fields, so a stat added here is also undone here.
// From Strength 10, a rune of 5 gives 15 with sign 1, and 10 again with sign -1.
void CharacterEquipment::Apply(const Rune& data, int sign) {
    MaxHealth += sign * data.Health;
    MaxEnergy += sign * data.Energy;
    Strength += sign * data.Strength;
    Defense += sign * data.Defense;
    CriticalRate += sign * data.CriticalRate;
    CriticalMultiplier += sign * data.CriticalMultiplier;
    StatusChanceMultiplier += sign * data.StatusChanceMultiplier;
    LifeAff += sign * data.LifeAff;
    KnowledgeAff += sign * data.KnowledgeAff;
    CourageAff += sign * data.CourageAff;
    EnduranceAff += sign * data.EnduranceAff;
    ControlAff += sign * data.ControlAff;
}

void CharacterEquipment::Equip(const Rune& data, int slot) {
    // The old rune has to be subtracted before its record is overwritten, or its values would stay
    // in the totals. Replacing Health 20 with Health 30 takes MaxHealth from 20 to 0 and then to
    // 30.
    if (_slotData.contains(slot)) Unequip(slot);
    Apply(data, 1);
    _slotData[slot] = data;
    OnValueChange.Raise();
}

void CharacterEquipment::Unequip(int slot) {
    auto it = _slotData.find(slot);
    if (it == _slotData.end()) return;
    // The stored copy supplies the values, so this has to run before the erase invalidates the
    // iterator.
    Apply(it->second, -1);
    _slotData.erase(it);
    OnValueChange.Raise();
}

void CharacterEquipment::AddStatusEffect(const StatusEffectInEquipment& status) {
    // Duplicates are judged by the struct's own ==, whereas removing and updating look at
    // StatusType alone.
    if (std::find(StatusEffectList.begin(), StatusEffectList.end(), status) == StatusEffectList.end()) {
        StatusEffectList.push_back(status);
    }
}

void CharacterEquipment::RemoveStatusEffect(StatusEffectType statusType) {
    auto it = std::find_if(StatusEffectList.begin(), StatusEffectList.end(),
                           [statusType](const StatusEffectInEquipment& s) { return s.StatusType == statusType; });
    if (it != StatusEffectList.end()) StatusEffectList.erase(it);
}

void CharacterEquipment::UpdateStatusEffect(StatusEffectType statusType, int updatedChance) {
    auto it = std::find_if(StatusEffectList.begin(), StatusEffectList.end(),
                           [statusType](const StatusEffectInEquipment& s) { return s.StatusType == statusType; });
    // A type that is not in the list is ignored; no entry is created for it.
    if (it != StatusEffectList.end()) it->Chance = updatedChance;
}

void CharacterEquipment::AddResistance(StatusEffectType statusType) {
    // Adding a type at most once lets the single erase in RemoveResistance clear it.
    if (std::find(ResistanceList.begin(), ResistanceList.end(), statusType) == ResistanceList.end()) {
        ResistanceList.push_back(statusType);
    }
}

void CharacterEquipment::RemoveResistance(StatusEffectType statusType) {
    auto it = std::find(ResistanceList.begin(), ResistanceList.end(), statusType);
    if (it != ResistanceList.end()) ResistanceList.erase(it);
}

void CharacterEquipment::Reflect(eng::TypeBuilder<CharacterEquipment>& t) {
    t.Field("KnightRank", &CharacterEquipment::KnightRank)
        .Field("BaseStatusData", &CharacterEquipment::BaseStatusData)
        .Field("MaxHealth", &CharacterEquipment::MaxHealth)
        .Field("MaxEnergy", &CharacterEquipment::MaxEnergy)
        .Field("Speed", &CharacterEquipment::Speed)
        .Field("Strength", &CharacterEquipment::Strength)
        .Field("Defense", &CharacterEquipment::Defense)
        .Field("CriticalRate", &CharacterEquipment::CriticalRate)
        .Field("CriticalMultiplier", &CharacterEquipment::CriticalMultiplier)
        .Field("StatusChanceMultiplier", &CharacterEquipment::StatusChanceMultiplier)
        .Field("UltimateBonusSkillValue", &CharacterEquipment::UltimateBonusSkillValue)
        .Field("DashChargeBonusValue", &CharacterEquipment::DashChargeBonusValue)
        .Field("LifeAff", &CharacterEquipment::LifeAff)
        .Field("KnowledgeAff", &CharacterEquipment::KnowledgeAff)
        .Field("CourageAff", &CharacterEquipment::CourageAff)
        .Field("EnduranceAff", &CharacterEquipment::EnduranceAff)
        .Field("ControlAff", &CharacterEquipment::ControlAff)
        .Field("StatusEffectList", &CharacterEquipment::StatusEffectList)
        .Field("ResistanceList", &CharacterEquipment::ResistanceList);
}

ENG_REGISTER(CharacterEquipment, eng::Behaviour)

}  // namespace game
