/*
 * Publishes the renderer's material and sorting order to reflection, and registers the type with
 * Behaviour as its base.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/reflect/TypeBuilder.h"

namespace eng {

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Field("material", &MeshRenderer::material).Field("sortingOrder", &MeshRenderer::sortingOrder);
}

ENG_REGISTER(MeshRenderer, Behaviour)

}  // namespace eng
