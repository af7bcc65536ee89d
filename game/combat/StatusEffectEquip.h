#pragma once
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/combat/StatusEffect.h"
#include "game/core/StatusEffectInEquipment.h"
#include "game/core/StatusEffectType.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Character;

// A fighter's status-effect holder. As a victim it keeps the active effects (one per type),
// the priority each was applied with, the resistances and the icons; every source of effects
// goes through it. As an attacker it rolls one of its on-hit effects on each landed hit.
// Priorities: 0 hits, areas, bombs, traps and buffs; 1 the slot reel; 2 environment zones.
class StatusEffectEquip : public eng::Behaviour {
public:
    // The buff kinds in the vocabulary of the buff ability.
    enum class BuffType : int { AtkUp = 0, DefUp = 1, AtkDown = 2, DefDown = 3, None = 4 };

    eng::Ref<Character> Owner;
    std::vector<StatusEffectInEquipment> StatusEffectEquipList;  // inflicted on hit, in draw order
    std::vector<StatusEffectType> ResistStatusList;
    std::map<StatusEffectType, eng::Ref<StatusEffect>> ActiveStatusDict;
    int SpeedFactor = 100;  // percent of normal speed a slow leaves

    bool Alive() const { return _alive; }
    bool HasEffect(StatusEffectType type) const { return ActiveStatusDict.contains(type); }
    bool HasEffect(const StatusEffect& effect) const { return HasEffect(effect.StatusType); }
    // The stored priority of a type, 0 when none is stored.
    int StoredPriority(StatusEffectType type) const;
    int AllChance() const { return _allChance; }

    // On the attacker's holder after its hit landed on target.
    virtual void ApplyStatusOnHit(StatusEffectEquip* target, bool showIcon);
    // The walk of the on-hit entries for a drawn r (1 to AllChance).
    void ApplyRolledStatus(StatusEffectEquip& target, bool showIcon, int r);
    int DrawOnHitRoll() const;
    // A duration of -1 or less means the template's lifespan.
    virtual void ApplyStatusOnThisCharacter(StatusEffectType type, float duration, bool nonLifespan, bool showIcon,
                                            int priority);
    // The slot reel's way: the type of the template, priority 1, the duration as given.
    void ApplyStatusOnThisCharacter(const eng::GameObject& statusTemplate, float duration, bool nonLifespan,
                                    bool showIcon);
    void ApplyBuffOnThisCharacter(BuffType type, int effectRate, int priority, float duration, bool nonLifespan,
                                  bool showIcon);
    // Ends and forgets the effect of a type; a type not active (or a second call) does nothing.
    void RemoveStatus(StatusEffectType type);
    void RemoveStatus(StatusEffect& effect);
    virtual void RemoveAllStatus();
    virtual void OnDefeated() { _alive = false; }

    static BuffType ConvertToBuff(StatusEffectType type);
    static StatusEffectType ConvertFromBuff(BuffType type);
    static StatusEffectType GetReverseTypeBuff(BuffType type);
    static bool IsBuffType(StatusEffectType type);

    // The target mask Blind and Confuse keep for this fighter while either holds.
    std::optional<int>& MaskBeforeBlindConfuse() { return _maskBeforeBlindConfuse; }

    void Awake() override;
    void OnEnable() override;

    static void Reflect(eng::TypeBuilder<StatusEffectEquip>& t);

private:
    bool Resists(StatusEffectType type) const;
    void ShowResistPopup();
    // The knight's buff (or debuff) glow stops once the last buff (or debuff) is gone.
    void StopGlowWhenLast(StatusEffectType type);
    float TemplateLifespan(StatusEffectType type) const;
    // Refreshes the active effect of the type, or spawns one from the template under this
    // fighter; false when the type has no template.
    StatusEffect* StartOrRefresh(StatusEffectType type, const eng::GameObject* statusTemplate, float lifespan,
                                 bool nonLifespan, bool refreshNonLifespan, bool showIcon);

    bool _alive = true;
    std::map<StatusEffectType, int> _activeStatusPriorityDict;
    std::vector<eng::Ref<StatusEffect>> _tempActiveStatusList;
    eng::Ref<eng::GameObject> _tempStatusPrefab;
    eng::Ref<StatusEffect> _tempActiveStatus;
    int _allChance = 0;
    std::optional<int> _maskBeforeBlindConfuse;
};

}  // namespace game
