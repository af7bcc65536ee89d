#pragma once
#include "game/combat/StatusEffect.h"

namespace game {

// Holds the fighter in place until it ends.
class Bind : public StatusEffect {
public:
    Bind() {
        StatusType = StatusEffectType::Bind;
        _oneTimeEffect = true;
    }

    void Awake() override;
    void ApplyEffect() override;
    void OnFinish() override;

    static void Reflect(eng::TypeBuilder<Bind>& t);

private:
    float _characterSpeed = 0.0f;
};

}  // namespace game
