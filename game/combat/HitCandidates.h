#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace game {

// The summons' depth rule: a striker whose y lies above a fighter's root (further back on
// the floor) is behind it; fighters touched from behind wait in a list of candidates.
class HitCandidates {
public:
    using List = std::vector<eng::Ref<eng::Collider2D>>;

    static bool InMask(int mask, const eng::Collider2D& collider);
    // The y of the fighter root a collider belongs to: its parent, or itself at the top.
    static float RootY(eng::Collider2D& collider);
    static bool Behind(float strikerY, eng::Collider2D& collider) { return strikerY > RootY(collider); }
    static bool Contains(const List& list, const eng::Collider2D& collider);
    static void RemoveOne(List& list, const eng::Collider2D& collider);
    static void RemoveAll(List& list, const eng::Collider2D& collider);
};

}  // namespace game
