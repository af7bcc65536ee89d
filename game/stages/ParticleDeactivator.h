#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Stops its particle system emitting a while after each enable; what was emitted lives out.
class ParticleDeactivator : public eng::Behaviour {
public:
    float ToDeactivateDuration = 0.0f;  // seconds of emission after each enable

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool IsActive() const { return _isActive; }

    static void Reflect(eng::TypeBuilder<ParticleDeactivator>& t);

private:
    void Restart();

    float _deactivateTimer = 0.0f;
    eng::Ref<eng::ParticleSystem> _emitter;  // the emission switch of this object's system
    bool _isActive = true;
};

}  // namespace game
