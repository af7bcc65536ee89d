#pragma once
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace eng {

// A fixed logical screen shown whole in a window of any size: scaled to fit, centred,
// with bars on the sides that are left over. Rectangles are window pixels from the top left.
class Letterbox {
public:
    // The window area the logical screen covers; empty when either size is not positive.
    static Rect Fit(Vector2 logical, Vector2 window);
    // A window point in logical pixels from the top left (outside the box it lies beyond the edges).
    static Vector2 WindowToLogical(const Rect& box, Vector2 logical, Vector2 windowPoint);
};

}  // namespace eng
