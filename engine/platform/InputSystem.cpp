/*
 * Shifts next to current to previous, then restarts the scroll sum.
 */
#include "engine/platform/InputSystem.h"

namespace eng {

void InputSystem::OnFrameBegin() {
    previous_ = std::move(current_);
    current_ = next_;
    next_.scrollDelta = Vector2(0, 0);
}

}  // namespace eng
