/*
 * Moves this object and its Camera to wherever the top virtual camera wants them. Each update
 * starts from the current pose and lens, lets the virtual camera change that state, then writes it
 * back. active_ remembers the last camera used, which is how a cut is noticed. While enabled, the
 * brain is registered with CameraSystem, which runs ManualUpdate.
 */
#include "engine/render/CameraBrain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraSystem.h"
#include "engine/render/VirtualCameraBase.h"

namespace eng {

VirtualCameraBase* CameraBrain::ActiveVirtualCamera() const {
    Runtime* rt = Runtime::TryCurrent();
    CameraSystem* sys = rt ? rt->TrySystem<CameraSystem>() : nullptr;
    return sys ? sys->HighestPriority() : nullptr;
}

Camera* CameraBrain::OutputCamera() const { return GetComponent<Camera>(); }

void CameraBrain::ManualUpdate() {
    VirtualCameraBase* vcam = ActiveVirtualCamera();
    if (!vcam) {
        // Forgetting the camera makes the next one a cut, even if the same one returns. The pose
        // and state_ stay as they were.
        active_ = nullptr;
        return;
    }
    VirtualCameraBase* previous = active_.get();
    const bool cut = previous != vcam;
    active_ = vcam;

    Camera* cam = OutputCamera();
    CameraState state;
    state.position = transform().position();
    state.rotation = transform().rotation();
    if (cam) {
        state.orthographicSize = cam->orthographicSize;
        state.aspect = cam->aspect;
    }
    const float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    // A negative delta marks a cut; CameraConfiner, for one, then skips its damping.
    vcam->UpdateCameraState(state, cut ? -1.0f : dt);
    transform().SetPositionAndRotation(state.position, state.rotation);
    if (cam) cam->orthographicSize = state.orthographicSize;
    state_ = state;
    // Raised last, so listeners already see the new pose and CurrentState.
    if (cut) onCameraActivated.Raise(vcam, previous);
}

void CameraBrain::OnEnable() { Runtime::Current().System<CameraSystem>().AddBrain(*this); }

void CameraBrain::OnDisable() {
    active_ = nullptr;
    if (Runtime* rt = Runtime::TryCurrent()) {
        if (CameraSystem* sys = rt->TrySystem<CameraSystem>()) sys->RemoveBrain(*this);
    }
}

void CameraBrain::Reflect(TypeBuilder<CameraBrain>& t) { t.Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale); }

ENG_REGISTER(CameraBrain, Behaviour)

}  // namespace eng
