#pragma once
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/characters/Floor.h"
#include "game/core/Singleton.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The battle scene's floors, one per round area (the index is the round area id).
class WalkableFloor : public Singleton<WalkableFloor> {
public:
    std::vector<eng::Ref<Floor>> FloorList;
    eng::Color GizmosColor{0.0f, 1.0f, 0.0f, 0.5f};
    eng::Vector3 _gizmoSize{1.0f, 1.0f, 1.0f};

    // The box of the round area the knight stands in; the zero box at the origin without
    // a level manager or for a round id outside the list.
    eng::Bounds CurrentWalkableArea() const;
    // The scene's current area, or the zero box when the scene has no walkable floor.
    static eng::Bounds AreaOrZero();

    static void Reflect(eng::TypeBuilder<WalkableFloor>& t);
};

// Keeps a point inside a walkable box for a body of the given size: x within half the
// width of the sides, y from a third of the height above the bottom to a fifth of the
// height beyond the top.
eng::Vector3 ClampToWalkableArea(const eng::Vector3& point, const eng::Bounds& area, const eng::Vector3& bodySize);

}  // namespace game
