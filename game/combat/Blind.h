#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/combat/StatusEffect.h"

namespace game {

// An enemy or familiar loses its targets; the knight gets a dark overlay around him.
class Blind : public StatusEffect {
public:
    eng::Ref<eng::GameObject> BlindEffectPrefab;  // the knight's overlay

    Blind() {
        StatusType = StatusEffectType::Blind;
        _oneTimeEffect = true;
    }

    void Awake() override;
    void ApplyEffect() override;
    void OnFinish() override;

    eng::GameObject* BlindOverlay() const { return _blindEffect.get(); }

    static void Reflect(eng::TypeBuilder<Blind>& t);

private:
    eng::Ref<eng::GameObject> _blindEffect;
};

}  // namespace game
