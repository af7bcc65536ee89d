#pragma once
#include <array>

#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider2D.h"

namespace game {

// The square effect box of the area, rain and remote abilities, kept inside the round.
class EffectAreaFit {
public:
    using Slots = std::array<eng::Ref<eng::Collider2D>, 5>;

    // Centres the box on `position`, shrinks it to the walkable area's size where it is
    // larger (the shrunk size stays) and pushes an overflowing edge back 0.5 inside.
    static void Fit(eng::Bounds& box, const eng::Vector3& position, const eng::Bounds& walkable);
    // Colliders of the mask inside the box, into the slots; how many were found.
    static int Query(const eng::Bounds& box, int layerMask, Slots& slots);
};

}  // namespace game
