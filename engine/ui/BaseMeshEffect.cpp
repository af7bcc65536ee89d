/*
 * Looks up the sibling graphic afresh on each call instead of caching it, so an effect on an
 * object without one has nothing to mark dirty.
 */
#include "engine/ui/BaseMeshEffect.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Graphic.h"

namespace eng {

Graphic* BaseMeshEffect::graphic() const { return gameObject().GetComponent<Graphic>(); }

void BaseMeshEffect::OnEnable() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void BaseMeshEffect::OnDisable() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void BaseMeshEffect::Reflect(TypeBuilder<BaseMeshEffect>&) {}

ENG_REGISTER(BaseMeshEffect, Behaviour)

}  // namespace eng
