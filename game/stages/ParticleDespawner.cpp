/*
 * When the particle system stops, resets its scale and hands ParentParticle to the pool; the
 * system is looked up once, on ParentParticle and not on this object.
 */
#include "game/stages/ParticleDespawner.h"

#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void ParticleDespawner::Awake() {
    if (ParentParticle) _particle = ParentParticle->GetComponent<eng::ParticleSystem>();
}

void ParticleDespawner::OnParticleSystemStopped() {
    // Effects scaled while they played come back at their normal size.
    if (_particle) _particle->transform().SetLocalScale(eng::Vector3(1.0f, 1.0f, 1.0f));
    // Comes last, as the object belongs to the pool from here on.
    if (ParentParticle) eng::Pool::Despawn(ParentParticle.get());
}

void ParticleDespawner::Reflect(eng::TypeBuilder<ParticleDespawner>& t) {
    t.Field("ParentParticle", &ParticleDespawner::ParentParticle);
}

ENG_REGISTER(ParticleDespawner, eng::Behaviour)

}  // namespace game
