#pragma once
#include "game/combat/BuffDebuff.h"

namespace game {

// Strength raised by EffectRate percent until the effect ends.
class AtkUp : public BuffDebuff {
public:
    AtkUp() { StatusType = StatusEffectType::AtkUp; }

    void Awake() override;
    void ApplyEffect() override;
    void OnFinish() override;

    static void Reflect(eng::TypeBuilder<AtkUp>& t);

private:
    int _characterStrength = 0;  // the value before the change
};

}  // namespace game
