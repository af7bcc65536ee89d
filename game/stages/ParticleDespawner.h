#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Returns a pooled effect to the pool once its particles have all died out.
class ParticleDespawner : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> ParentParticle;  // the pooled object to return

    void Awake() override;
    void OnParticleSystemStopped() override;

    static void Reflect(eng::TypeBuilder<ParticleDespawner>& t);

private:
    eng::Ref<eng::ParticleSystem> _particle;
};

}  // namespace game
