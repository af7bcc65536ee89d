/*
 * Helpers for finding fighters and choosing positions on the floor. Query fills the caller's slots
 * with colliders inside a box, and Counting decides which of them matter. The position helpers
 * clamp points, or work out how far a box must shift, to fit an area. KeepOnFloor, CoverFloor and
 * FloorCenter fall back to what they were given when there is no WalkableFloor.
 */
#include "game/characters/PatrolSearch.h"

#include "engine/core/Random.h"
#include "game/combat/Ability.h"

#include <span>

#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"
#include "engine/physics/Physics2D.h"
#include "game/characters/Character.h"
#include "game/characters/WalkableFloor.h"

namespace game {

int PatrolSearch::Query(const eng::Vector3& center, const eng::Vector3& size, Slots& slots, int layerMask) {
    return eng::Physics2D::OverlapBox(eng::Vector2(center.x, center.y), eng::Vector2(size.x, size.y), 0.0f,
                                      std::span<eng::Ref<eng::Collider2D>>(slots), layerMask);
}

Character* PatrolSearch::Counting(const eng::Ref<eng::Collider2D>& slot, const eng::GameObject& self) {
    eng::Collider2D* collider = slot.get();
    if (!collider) return nullptr;
    eng::GameObject& object = collider->gameObject();
    if (&object == &self) return nullptr;
    return object.GetComponent<Character>();
}

// Looks at every slot, not just as many as Query returned, so entries left from an earlier search
// would count; Clear empties them.
bool PatrolSearch::AnyCounting(const Slots& slots, const eng::GameObject& self) {
    for (const auto& slot : slots) {
        if (Counting(slot, self)) return true;
    }
    return false;
}

void PatrolSearch::Clear(Slots& slots) {
    for (auto& slot : slots) slot = nullptr;
}

eng::Vector3 PatrolSearch::ClampToMoveArea(const eng::Vector3& point, const eng::Bounds& area, const eng::Vector3& size) {
    eng::Vector3 p = point;
    p.x = eng::Mathf::Clamp(p.x, area.min().x + size.x / 2.0f, area.max().x - size.x / 2.0f);
    // Keeps the lower edge, half a height below the point, on the floor: for a floor from -2 to 2
    // and a height of 1, y may run from -1.5 to 2.5. In x the full width stays inside.
    p.y = eng::Mathf::Clamp(p.y, area.min().y + size.y / 2.0f, area.max().y + size.y / 2.0f);
    return p;
}

eng::Vector3 PatrolSearch::KeepOnFloor(const eng::Vector3& point, const eng::Bounds& area, const eng::Vector3& size) {
    return HasFloor() ? ClampToMoveArea(point, area, size) : point;
}

bool PatrolSearch::HasFloor() { return WalkableFloor::TryGetInstance() != nullptr; }

void PatrolSearch::CoverFloor(eng::Bounds& box) {
    if (!HasFloor()) return;
    const eng::Bounds floor = WalkableFloor::AreaOrZero();
    box.center = floor.center;
    box.extents = floor.extents;
}

eng::Vector3 PatrolSearch::FloorCenter(const eng::Vector3& fallback) {
    return HasFloor() ? WalkableFloor::AreaOrZero().center : fallback;
}

eng::Vector3 PatrolSearch::AttackSpot(const eng::Vector3& targetPos, float side, const Ability& ability,
                                      const eng::Vector3& size, const eng::Bounds& area) {
    const float h = size.y;
    // A MinHeight of -1 selects a spread even to both sides: with a height of 3 the spot lies up
    // to 2 below or above the target.
    const float m = ability.MinHeight == -1.0f ? -h / 1.5f : ability.MinHeight;
    eng::Vector3 spot = targetPos;
    const float reach = eng::Random::Range(ability.MinRange, ability.Range);
    // A side of 1 puts the spot left of the target, any other value right of it.
    if (side == 1.0f) spot.x -= reach;
    else spot.x += reach;
    spot.y += eng::Random::Range(m, h / 1.5f);
    // The clamp comes last and can bring the spot nearer to the target than MinRange.
    return KeepOnFloor(spot, area, size);
}

// Gives the shift that brings the box 0.5 inside the edge it crosses: a left edge at -6 on a floor
// starting at -5 gives 1.5, ending at -4.5. A box crossing both edges of an axis is shifted for
// the lower one only.
eng::Vector3 PatrolSearch::OffsetIntoFloor(const eng::Bounds& box, const eng::Bounds& floor) {
    eng::Vector3 offset(0.0f, 0.0f, 0.0f);
    if (box.min().x < floor.min().x) offset.x = floor.min().x - box.min().x + 0.5f;
    else if (box.max().x > floor.max().x) offset.x = floor.max().x - box.max().x - 0.5f;
    if (box.min().y < floor.min().y) offset.y = floor.min().y - box.min().y + 0.5f;
    else if (box.max().y > floor.max().y) offset.y = floor.max().y - box.max().y - 0.5f;
    return offset;
}

}  // namespace game
