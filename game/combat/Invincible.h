#pragma once
#include "game/combat/StatusEffect.h"

namespace game {

// Moves the fighter onto the layer no hit volume targets and ignores hits until it ends.
class Invincible : public StatusEffect {
public:
    Invincible() {
        StatusType = StatusEffectType::Invincibility;
        _oneTimeEffect = true;
    }

    void Awake() override;
    void ApplyEffect() override;
    // The body goes back to its normal layer only while it is still on the invincible one
    // and no barrier holds it there: a barrier or an ultimate owns the layer otherwise.
    void OnFinish() override;

    static void Reflect(eng::TypeBuilder<Invincible>& t);

private:
    int _characterLayer = 0;  // the layer when it acted
};

}  // namespace game
