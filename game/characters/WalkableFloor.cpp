/*
 * Finds the walkable box of the active round and clamps points to a box. CurrentWalkableArea uses
 * the round id as an index into FloorList, and AreaOrZero adds the case of a scene without a
 * floor. ClampToWalkableArea reads no shared state and works on whatever box the caller passes.
 */
#include "game/characters/WalkableFloor.h"

#include "engine/core/Mathf.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/stages/LevelManager.h"

namespace game {

eng::Bounds WalkableFloor::CurrentWalkableArea() const {
    LevelManager* level = LevelManager::TryGetInstance();
    if (!level) return eng::Bounds();
    const int id = level->CurrentActiveRoundId;
    // An empty slot in the list counts the same as an id outside it.
    if (id < 0 || id >= static_cast<int>(FloorList.size()) || !FloorList[id]) return eng::Bounds();
    return FloorList[id]->WalkableArea;
}

eng::Bounds WalkableFloor::AreaOrZero() {
    WalkableFloor* floor = TryGetInstance();
    return floor ? floor->CurrentWalkableArea() : eng::Bounds();
}

eng::Vector3 ClampToWalkableArea(const eng::Vector3& point, const eng::Bounds& area, const eng::Vector3& bodySize) {
    const eng::Vector3 mn = area.min();
    const eng::Vector3 mx = area.max();
    eng::Vector3 p = point;
    p.x = eng::Mathf::Clamp(p.x, mn.x + bodySize.x / 2.0f, mx.x - bodySize.x / 2.0f);
    // For a box from y -3 to 1 and a body 3 high, y stays between -2 and 1.6.
    p.y = eng::Mathf::Clamp(p.y, mn.y + bodySize.y / 3.0f, mx.y + bodySize.y / 5.0f);
    return p;
}

void WalkableFloor::Reflect(eng::TypeBuilder<WalkableFloor>& t) {
    t.Field("FloorList", &WalkableFloor::FloorList)
        .Field("GizmosColor", &WalkableFloor::GizmosColor)
        .Field("_gizmoSize", &WalkableFloor::_gizmoSize);
}

ENG_REGISTER(WalkableFloor, eng::Behaviour)

}  // namespace game
