#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The walkable rectangle of one round area. The authored box does not follow the object.
class Floor : public eng::Behaviour {
public:
    eng::Bounds WalkableArea;
    eng::Color GizmosColor{0.0f, 1.0f, 0.0f, 0.5f};
    eng::Vector3 _gizmoSize{1.0f, 1.0f, 1.0f};

    // A box of WalkableArea's size around the object's current position.
    eng::Bounds GetWalkableArea() const;

    static void Reflect(eng::TypeBuilder<Floor>& t);
};

}  // namespace game
