#pragma once
#include "game/combat/StatusEffect.h"

namespace game {

// Jolts the fighter backwards, against its facing, every Interval.
class Paralyze : public StatusEffect {
public:
    float EffectForce = 0.0f;

    Paralyze() { StatusType = StatusEffectType::Paralyze; }

    void Awake() override;
    void ApplyEffect() override;

    static void Reflect(eng::TypeBuilder<Paralyze>& t);
};

}  // namespace game
