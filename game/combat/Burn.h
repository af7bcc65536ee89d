#pragma once
#include "game/combat/StatusEffect.h"

namespace game {

// Flat damage of EffectRate percent of maximum health every Interval.
class Burn : public StatusEffect {
public:
    int EffectRate = 0;  // percent of maximum health per action

    Burn() { StatusType = StatusEffectType::Burn; }

    void Awake() override;
    void ApplyEffect() override;

    static void Reflect(eng::TypeBuilder<Burn>& t);
};

}  // namespace game
