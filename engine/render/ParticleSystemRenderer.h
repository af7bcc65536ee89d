#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"

namespace eng {

template <class T>
class TypeBuilder;

// How the particle system beside it is drawn: its material and mirroring.
class ParticleSystemRenderer : public Behaviour {
public:
    Vector3 flip;  // x mirrors horizontally, y vertically (1 = mirrored, 0 = not)
    Ref<Material> material;
    int sortingOrder = 0;

    static void Reflect(TypeBuilder<ParticleSystemRenderer>& t);
};

}  // namespace eng
