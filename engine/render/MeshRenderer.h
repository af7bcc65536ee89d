#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace eng {

template <class T>
class TypeBuilder;

// Draws the mesh of its object (a world-space label, a quad) with a material. Only an
// enabled renderer on an active object is drawn, so switching it in a camera's pre-render
// and back in its post-render hides it from that camera alone.
class MeshRenderer : public Behaviour {
public:
    Ref<Material> material;
    int sortingOrder = 0;

    // Drawn by a camera rendering now: enabled on an active object.
    bool isDrawn() const { return isActiveAndEnabled(); }

    static void Reflect(TypeBuilder<MeshRenderer>& t);
};

}  // namespace eng
