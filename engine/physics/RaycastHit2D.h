#pragma once
#include "engine/core/Vector2.h"

namespace eng {

class Collider2D;

// The result of a ray query; tests false when nothing was hit. The collider pointer is
// valid for the frame of the query.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point{0, 0};
    Vector2 normal{0, 0};
    float distance = 0;
    // distance / the query's distance (0 for an unbounded ray).
    float fraction = 0;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace eng
