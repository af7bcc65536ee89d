#pragma once
#include "game/combat/BuffDebuff.h"

namespace game {

// Defense raised by EffectRate percent until the effect ends.
class DefUp : public BuffDebuff {
public:
    DefUp() { StatusType = StatusEffectType::DefUp; }

    void Awake() override;
    void ApplyEffect() override;
    void OnFinish() override;

    static void Reflect(eng::TypeBuilder<DefUp>& t);

private:
    int _characterDefense = 0;  // the value before the change
};

}  // namespace game
