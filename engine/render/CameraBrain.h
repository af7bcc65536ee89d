#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/CameraState.h"

namespace eng {

template <class T>
class TypeBuilder;
class Camera;
class VirtualCameraBase;

// On the object of a Camera: each frame, after LateUpdate, the active virtual camera moves
// this object and sets the camera's orthographic size. A change of camera is a cut.
class CameraBrain : public Behaviour {
public:
    bool ignoreTimeScale = false;  // virtual cameras step in unscaled time

    // The enabled top-level virtual camera with the highest priority (activated last among
    // equals), or null.
    VirtualCameraBase* ActiveVirtualCamera() const;
    // The state applied by the last update.
    const CameraState& CurrentState() const { return state_; }
    Camera* OutputCamera() const;

    // Raised on a cut with the incoming and the outgoing camera (null when there was none).
    Event<VirtualCameraBase*, VirtualCameraBase*> onCameraActivated;

    // What the frame runs; tools may call it to settle the camera at once.
    void ManualUpdate();

    static void Reflect(TypeBuilder<CameraBrain>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<VirtualCameraBase> active_;
    CameraState state_;
};

}  // namespace eng
