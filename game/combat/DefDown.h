#pragma once
#include "game/combat/BuffDebuff.h"

namespace game {

// Defense lowered by EffectRate percent until the effect ends.
class DefDown : public BuffDebuff {
public:
    DefDown() { StatusType = StatusEffectType::DefDown; }

    void Awake() override;
    void ApplyEffect() override;
    void OnFinish() override;

    static void Reflect(eng::TypeBuilder<DefDown>& t);

private:
    int _characterDefense = 0;  // the value before the change
};

}  // namespace game
