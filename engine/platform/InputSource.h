#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Touch.h"

namespace eng {

// Feeds the input of the current runtime: tests script it, a window forwards its events
// to it. Every change shows in the next frame's snapshot and stays until changed.
class InputSource {
public:
    static void PressButton(std::string_view name);
    static void ReleaseButton(std::string_view name);
    // Clamped to [-1, 1]; NaN counts as 0.
    static void SetAxis(std::string_view name, float value);
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    // The touches reported from the next frame on, as given.
    static void SetTouches(std::vector<Touch> touches);
    static void ClearTouches() { SetTouches({}); }
    // The phase of the finger the on-screen joystick follows; nullopt when none.
    static void SetStickTouchPhase(std::optional<TouchPhase> phase);
    static void SetMousePosition(const Vector2& position);
    static void PressMouseButton(int button);    // 0 left, 1 right, 2 middle
    static void ReleaseMouseButton(int button);
    static void Scroll(const Vector2& delta);    // summed into the next frame
    // Everything released and centred, no touches.
    static void ReleaseAll();
};

}  // namespace eng
