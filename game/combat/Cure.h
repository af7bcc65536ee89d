#pragma once
#include "game/combat/StatusEffect.h"

namespace game {

// Ends every ailment of the fighter at once; the buffs and invincibility stay.
class Cure : public StatusEffect {
public:
    Cure() {
        StatusType = StatusEffectType::Cure;
        _oneTimeEffect = true;
    }

    void Awake() override;
    void ApplyEffect() override;

    static void Reflect(eng::TypeBuilder<Cure>& t);
};

}  // namespace game
