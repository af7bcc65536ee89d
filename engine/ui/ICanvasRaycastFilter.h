#pragma once
#include "engine/core/Vector2.h"

namespace eng {

// A component on a graphic's object or above it that can refuse a hit at a screen
// point (canvas groups that do not block, masks the point lies outside of).
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const = 0;
};

}  // namespace eng
