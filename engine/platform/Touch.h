#pragma once
#include "engine/core/Vector2.h"
#include "engine/platform/TouchPhase.h"

namespace eng {

// One finger on the screen in this frame (screen pixels, origin bottom left).
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace eng
