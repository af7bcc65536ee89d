#pragma once
#include "game/combat/StatusEffect.h"

namespace game {

// Flat damage of EffectRate percent of maximum health every Interval.
class Poison : public StatusEffect {
public:
    int EffectRate = 0;  // percent of maximum health per action

    Poison() { StatusType = StatusEffectType::Poison; }

    void Awake() override;
    void ApplyEffect() override;

    static void Reflect(eng::TypeBuilder<Poison>& t);
};

}  // namespace game
