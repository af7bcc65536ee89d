#pragma once
#include <array>

#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider2D.h"

namespace game {

class Ability;
class Character;

// The search box geometry shared by the enemy and boss controllers: the five overlap slots,
// which of them count, and the clamps against the walkable floor.
class PatrolSearch {
public:
    static constexpr int kSlotCount = 5;
    using Slots = std::array<eng::Ref<eng::Collider2D>, kSlotCount>;

    // Fills the slots from the first; slots past the hit count keep what they held.
    static int Query(const eng::Vector3& center, const eng::Vector3& size, Slots& slots, int layerMask);
    // The fighter in a slot that counts: filled, carrying a Character, not the searcher's object.
    static Character* Counting(const eng::Ref<eng::Collider2D>& slot, const eng::GameObject& self);
    static bool AnyCounting(const Slots& slots, const eng::GameObject& self);
    static void Clear(Slots& slots);
    // x within half the body's width of the sides, y from half its height above the bottom
    // to half its height beyond the top.
    static eng::Vector3 ClampToMoveArea(const eng::Vector3& point, const eng::Bounds& area, const eng::Vector3& size);
    // Without a walkable floor in the scene there is nothing to stay inside: the point is kept.
    static eng::Vector3 KeepOnFloor(const eng::Vector3& point, const eng::Bounds& area, const eng::Vector3& size);
    static bool HasFloor();
    // The box takes the walkable area's centre and extents: the fighter hunts over the whole
    // floor. Kept as it is without a floor.
    static void CoverFloor(eng::Bounds& box);
    // The walkable area's centre, or `fallback` without a floor.
    static eng::Vector3 FloorCenter(const eng::Vector3& fallback);
    // Where a fighter of body size `size` stands to use the ability on a target at targetPos
    // lying on `side` (1 right, -1 left): a random reach between the ability's ranges short
    // of the target, a random height about it, kept on the floor.
    static eng::Vector3 AttackSpot(const eng::Vector3& targetPos, float side, const Ability& ability,
                                   const eng::Vector3& size, const eng::Bounds& area);
    // How far a box sticking out of the floor must move to sit 0.5 inside it on that side.
    static eng::Vector3 OffsetIntoFloor(const eng::Bounds& box, const eng::Bounds& floor);
};

}  // namespace game
