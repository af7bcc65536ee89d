#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace eng {

class Collider2D;

// One point of a solid contact, seen from the receiving collider (otherCollider).
struct ContactPoint2D {
    Vector2 point{0, 0};
    // From the other collider toward the receiving one.
    Vector2 normal{0, 0};
    // Negative while the shapes overlap.
    float separation = 0;
    Ref<Collider2D> collider;       // the other collider
    Ref<Collider2D> otherCollider;  // the receiving collider
};

}  // namespace eng
