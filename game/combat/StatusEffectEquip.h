#pragma once
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/combat/StatusEffect.h"
#include "game/core/StatusEffectType.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A fighter's holder of status effects. For now the question whether an effect of a kind
// is active and the calls hits and defeats make; rolling, applying, resisting and ending
// effects come with the status effects.
class StatusEffectEquip : public eng::Behaviour {
public:
    std::map<StatusEffectType, eng::Ref<StatusEffect>> ActiveStatusDict;
    // The effects this fighter resists. The knight's comes from the save's equipment list
    // plus the carried Anti* consumable.
    std::vector<StatusEffectType> ResistStatusList;

    bool HasEffect(StatusEffectType type) const { return ActiveStatusDict.contains(type); }
    bool Alive() const { return _alive; }

    // On the attacker's holder after its hit landed on target.
    virtual void ApplyStatusOnHit(StatusEffectEquip* target, bool showIcon);
    // A duration of -1 or less means the effect's own lifespan.
    virtual void ApplyStatusOnThisCharacter(StatusEffectType type, float duration, bool nonLifespan, bool showIcon,
                                            int priority);
    virtual void RemoveAllStatus();
    virtual void OnDefeated() { _alive = false; }
    void Awake() override;
    void OnEnable() override { _alive = true; }

    static void Reflect(eng::TypeBuilder<StatusEffectEquip>& t);

private:
    bool _alive = true;
};

}  // namespace game
