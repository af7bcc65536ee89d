#pragma once
#include "engine/core/Vector3.h"
#include "game/combat/StatusEffect.h"

namespace game {

// Stops the fighter and its sprite; the knight can break free by tapping.
class Freeze : public StatusEffect {
public:
    int StruggleAmount = 3;
    eng::Vector3 ScreenShakeParameters{1.5f, 0.5f, 1.0f};  // amplitude, seconds, frequency

    Freeze() {
        StatusType = StatusEffectType::Freeze;
        _oneTimeEffect = true;
    }

    void Awake() override;
    void ApplyEffect() override;
    // The base step, then the knight's struggling.
    void Update() override;
    void OnFinish() override;

    int CurrentStruggleAmount() const { return _currentStruggleAmount; }

    static void Reflect(eng::TypeBuilder<Freeze>& t);

private:
    float _characterSpeed = 0.0f;
    int _currentStruggleAmount = 0;
    // Control is given back only when the freeze took it.
    bool _controlWasPermited = false;
};

}  // namespace game
