#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/platform/InputSource.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Touch.h"

namespace eng {

// The frame's input, as taken at the start of the frame: the on-screen joystick's named
// axes and buttons, the keyboard, touches and the mouse. "Held" is true from the press
// frame up to the frame before the release; "down" and "up" are true for one frame.
class Input {
public:
    using Script = InputSource;

    // Named axes in [-1, 1], 0 at rest or unknown. No smoothing: GetAxis == GetAxisRaw.
    // "Mouse X", "Mouse Y" (mouse movement) and "Mouse ScrollWheel" are 0.1 per pixel / notch
    // unless a source sets them by name.
    static float GetAxis(std::string_view name) { return GetAxisRaw(name); }
    static float GetAxisRaw(std::string_view name);

    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // The phase of the finger the joystick's stick follows this frame, if any.
    static std::optional<TouchPhase> stickTouchPhase();

    // Plain keyboard queries always answer (the back key is Escape).
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // Developer shortcuts: false unless the settings turn developer keys on.
    static bool GetDeveloperKey(KeyCode key);
    static bool GetDeveloperKeyDown(KeyCode key);
    static bool GetDeveloperKeyUp(KeyCode key);

    static int touchCount();
    // An index outside 0..touchCount-1 logs an error and gives a cancelled touch with id -1.
    static Touch GetTouch(int index);
    static std::vector<Touch> touches();

    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
};

}  // namespace eng
