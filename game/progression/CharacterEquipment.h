#pragma once
#include <map>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/core/CharacterData.h"
#include "game/core/StatusEffectInEquipment.h"
#include "game/core/StatusEffectType.h"
#include "game/progression/Rune.h"

namespace game {

// The running totals of the knight's equipment on the equipment screen: what the equipped
// runes (and the passive bonuses) add, the status effects it inflicts and resists, and
// the rune held by each rune slot.
class CharacterEquipment : public eng::Behaviour {
public:
    int KnightRank = 1;
    eng::AssetRef<CharacterData> BaseStatusData;
    int MaxHealth = 0;
    int MaxEnergy = 0;
    float Speed = 0.0f;
    int Strength = 0;
    int Defense = 0;
    int CriticalRate = 0;
    int CriticalMultiplier = 0;
    int StatusChanceMultiplier = 0;
    float UltimateBonusSkillValue = 0.0f;
    float DashChargeBonusValue = 0.0f;
    int LifeAff = 0;
    int KnowledgeAff = 0;
    int CourageAff = 0;
    int EnduranceAff = 0;
    int ControlAff = 0;
    std::vector<StatusEffectInEquipment> StatusEffectList;
    std::vector<StatusEffectType> ResistanceList;
    // Raised after a rune was equipped or unequipped.
    eng::Event<> OnValueChange;

    // Reads the knight rank and starts every total and the slot record from zero, so the
    // screen's replay of the saved runes builds them afresh on every enable.
    void OnEnable() override;

    // Into an occupied slot the old rune is taken off first (one more OnValueChange).
    void Equip(const Rune& data, int slot);
    // Nothing, and no event, for an empty slot.
    void Unequip(int slot);
    void AddStatusEffect(const StatusEffectInEquipment& status);
    void RemoveStatusEffect(StatusEffectType statusType);
    void UpdateStatusEffect(StatusEffectType statusType, int updatedChance);
    void AddResistance(StatusEffectType statusType);
    void RemoveResistance(StatusEffectType statusType);

    const std::map<int, Rune>& slotData() const { return _slotData; }

    static void Reflect(eng::TypeBuilder<CharacterEquipment>& t);

private:
    // sign +1 adds the rune's values, -1 takes them back.
    void Apply(const Rune& data, int sign);

    std::map<int, Rune> _slotData;
};

}  // namespace game
