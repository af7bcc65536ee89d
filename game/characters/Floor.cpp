/*
 * Pairs the object's live position with the authored size alone, so moving the object moves the
 * area and the authored centre has no effect.
 */
#include "game/characters/Floor.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

eng::Bounds Floor::GetWalkableArea() const { return eng::Bounds(transform().position(), WalkableArea.size()); }

void Floor::Reflect(eng::TypeBuilder<Floor>& t) {
    t.Field("WalkableArea", &Floor::WalkableArea)
        .Field("GizmosColor", &Floor::GizmosColor)
        .Field("_gizmoSize", &Floor::_gizmoSize);
}

ENG_REGISTER(Floor, eng::Behaviour)

}  // namespace game
