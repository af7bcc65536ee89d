#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/EnchantState.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// An elemental orb in the field. A hit takes it: it vanishes for RegenDuration seconds and
// the attacker is enchanted with its element (the hit volume does that part).
class EnchantmentSource : public eng::Behaviour {
public:
    EnchantState EnchantType = EnchantState::Normal;
    eng::Ref<eng::GameObject> Orb;
    eng::Ref<eng::GameObject> Shadow;
    eng::Ref<eng::ParticleSystem> FadeParticle;
    float RegenDuration = 30.0f;

    virtual void HitSource();
    // The orb can be taken.
    bool Active() const { return _active; }

    void Awake() override;
    // A pooled orb comes back whole: shown and takeable.
    void OnEnable() override;
    void Update() override;

    static void Reflect(eng::TypeBuilder<EnchantmentSource>& t);

private:
    void Show(bool shown);

    eng::Ref<eng::Collider2D> _collider;
    float _regenTImer = 0.0f;
    bool _active = true;
};

}  // namespace game
