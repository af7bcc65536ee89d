#pragma once
#include "game/combat/StatusEffect.h"

namespace game {

// Keeps EffectRate percent of the fighter's speed; the knight's dash points also recover
// more slowly.
class Slow : public StatusEffect {
public:
    int EffectRate = 0;  // percent of speed kept

    Slow() {
        StatusType = StatusEffectType::Slow;
        _oneTimeEffect = true;
    }

    void Awake() override;
    void ApplyEffect() override;
    void OnFinish() override;

    static void Reflect(eng::TypeBuilder<Slow>& t);

private:
    float _characterSpeed = 0.0f;
    float _dashRecoverSpeed = 0.0f;
};

}  // namespace game
