/*
 * Picks random points on the floor of a round, reading the shared WalkableFloor anew on each call.
 */
#include "game/stages/RoundArea.h"

#include "game/characters/Floor.h"
#include "game/characters/WalkableFloor.h"
#include "game/core/PointTools.h"

namespace game {

int RoundArea::FloorCount() {
    WalkableFloor* floors = WalkableFloor::TryGetInstance();
    return floors ? static_cast<int>(floors->FloorList.size()) : 0;
}

std::optional<eng::Vector3> RoundArea::RandomPoint(int floorIndex) {
    // FloorCount is 0 without a WalkableFloor, so this test also refuses every index then and the
    // instance below cannot be null.
    if (floorIndex < 0 || floorIndex >= FloorCount()) return std::nullopt;
    const Floor* floor = WalkableFloor::TryGetInstance()->FloorList[static_cast<size_t>(floorIndex)].get();
    if (!floor) return std::nullopt;
    const eng::Bounds& area = floor->WalkableArea;
    return PointTools::GetRandomPosInsideSquare(area.center, area.size() * 0.75f);
}

}  // namespace game
