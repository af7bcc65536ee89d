/*
 * Turns a finger's or the mouse's distance from where the drag began into a shift of the Follow
 * object, so a camera following that object pans. Update runs the touch path; the mouse path is a
 * separate method registered by name. Both share the drag origin and end in MoveFollow.
 */
#include "game/stages/CameraDrag.h"

#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void CameraDrag::Awake() { _cam = GetComponent<eng::Camera>(); }

void CameraDrag::Update() { TouchHandle(); }

void CameraDrag::MoveFollow(eng::Vector3 delta) {
    if (Inverse) delta = delta * -1.0f;
    // Only x and y move. With DragSpeed 2 and a delta of 0.1, the object shifts by 0.2 per call,
    // or by -0.2 with Inverse set.
    if (Follow) Follow->transform().Translate(eng::Vector3(DragSpeed * delta.x, DragSpeed * delta.y, 0.0f));
}

void CameraDrag::TouchHandle() {
    eng::Vector3 delta;
    if (eng::Input::touchCount() > 0) {
        const eng::Touch touch = eng::Input::GetTouch(0);
        switch (touch.phase) {
            case eng::TouchPhase::Began:
                _dragOrigin = touch.position;
                break;
            case eng::TouchPhase::Moved:
                if (_cam) {
                    // The origin stays at the first touch, so this is the whole distance dragged
                    // so far, not the step since the last frame.
                    const eng::Vector2 shift = touch.position - _dragOrigin;
                    delta = _cam->ScreenToViewportPoint(eng::Vector3(shift.x, shift.y, 0.0f));
                }
                break;
            case eng::TouchPhase::Ended:
                return;
            default:
                break;
        }
    }
    MoveFollow(delta);
}

void CameraDrag::MouseHandle() {
    const eng::Vector3 mouse = eng::Input::mousePosition();
    if (eng::Input::GetMouseButtonDown(0)) {
        _dragOrigin = eng::Vector2(mouse.x, mouse.y);
        return;
    }
    if (!eng::Input::GetMouseButton(0) || !_cam) return;
    // A button held with a still mouse moves nothing, just as a resting finger is not in the Moved
    // phase.
    if (eng::Input::GetAxisRaw("Mouse X") == 0.0f && eng::Input::GetAxisRaw("Mouse Y") == 0.0f) return;
    MoveFollow(_cam->ScreenToViewportPoint(eng::Vector3(mouse.x - _dragOrigin.x, mouse.y - _dragOrigin.y, 0.0f)));
}

void CameraDrag::Reflect(eng::TypeBuilder<CameraDrag>& t) {
    t.Field("DragSpeed", &CameraDrag::DragSpeed)
        .Field("Inverse", &CameraDrag::Inverse)
        .Field("Follow", &CameraDrag::Follow)
        .Method("TouchHandle", &CameraDrag::TouchHandle)
        .Method("MouseHandle", &CameraDrag::MouseHandle);
}

ENG_REGISTER(CameraDrag, eng::Behaviour)

}  // namespace game
