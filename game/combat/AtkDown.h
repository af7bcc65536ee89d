#pragma once
#include "game/combat/BuffDebuff.h"

namespace game {

// Strength lowered by EffectRate percent until the effect ends.
class AtkDown : public BuffDebuff {
public:
    AtkDown() { StatusType = StatusEffectType::AtkDown; }

    void Awake() override;
    void ApplyEffect() override;
    void OnFinish() override;

    static void Reflect(eng::TypeBuilder<AtkDown>& t);

private:
    int _characterStrength = 0;  // the value before the change
};

}  // namespace game
