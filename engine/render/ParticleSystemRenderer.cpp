/*
 * Publishes the mirroring, material and sorting order of a particle system's drawing to
 * reflection, and registers the type with Behaviour as its base.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include "engine/reflect/TypeBuilder.h"

namespace eng {

void ParticleSystemRenderer::Reflect(TypeBuilder<ParticleSystemRenderer>& t) {
    t.Field("flip", &ParticleSystemRenderer::flip)
        .Field("material", &ParticleSystemRenderer::material)
        .Field("sortingOrder", &ParticleSystemRenderer::sortingOrder);
}

ENG_REGISTER(ParticleSystemRenderer, Behaviour)

}  // namespace eng
