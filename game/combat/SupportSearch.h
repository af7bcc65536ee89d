#pragma once
#include <array>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace game {

class Character;

// Who the heal and buff abilities reach: the registry's fighters on the target layers, the
// fighters found in the effect box, or the one of them worst off.
class SupportSearch {
public:
    static constexpr int kSlotCount = 10;
    using Slots = std::array<eng::Ref<eng::Collider2D>, kSlotCount>;

    // Fills the slots from the first; how many were written.
    static int Query(const eng::Bounds& box, int layerMask, Slots& slots);
    // Its normal layer is one of the mask's layers.
    static bool OnLayers(const Character& character, int layerMask);
    // The registered fighters other than the owner that are on the mask's layers; none
    // without a registry.
    static std::vector<Character*> OthersOnLayers(const Character* owner, int layerMask);
    // The fighters of the first `count` slots whose objects are in the scene. Only this
    // query's hits are looked at: later slots hold what earlier casts found, maybe far away.
    // Slots of inactive objects are emptied.
    static std::vector<Character*> ActiveHits(Slots& slots, int count);
    // Lowest CurrentHealth / MaxHealth, the earliest on a tie; a fighter without maximum
    // health is passed over. None when nobody qualifies.
    static Character* LowestHealthRatio(const std::vector<Character*>& candidates);
};

}  // namespace game
