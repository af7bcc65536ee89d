/*
 * Handles what virtual cameras share: joining and leaving the CameraSystem, activation stamps, and
 * finding targets. A camera without a target of its own takes that of a ClearShot on its parent
 * object.
 */
#include "engine/render/VirtualCameraBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/CameraSystem.h"
#include "engine/render/ClearShot.h"

namespace eng {

ClearShot* VirtualCameraBase::ParentClearShot() const {
    GameObject* parent = gameObject().parent();
    return parent ? parent->GetComponent<ClearShot>() : nullptr;
}

// The camera's own target wins; otherwise the parent group is asked, and null means neither has
// one.
Transform* VirtualCameraBase::ResolveFollow() const {
    if (Transform* f = follow.get()) return f;
    ClearShot* group = ParentClearShot();
    return group ? group->ResolveFollow() : nullptr;
}

Transform* VirtualCameraBase::ResolveLookAt() const {
    if (Transform* f = lookAt.get()) return f;
    ClearShot* group = ParentClearShot();
    return group ? group->ResolveLookAt() : nullptr;
}

// Without a runtime or camera system the answer is false.
bool VirtualCameraBase::isLive() const {
    Runtime* rt = Runtime::TryCurrent();
    CameraSystem* sys = rt ? rt->TrySystem<CameraSystem>() : nullptr;
    return sys && sys->IsLive(*this);
}

// Takes a new stamp as enabling does, but without leaving and rejoining the system.
void VirtualCameraBase::Prioritize() {
    if (Runtime* rt = Runtime::TryCurrent()) activationStamp_ = rt->System<CameraSystem>().NextActivationStamp();
}

void VirtualCameraBase::OnEnable() {
    CameraSystem& sys = Runtime::Current().System<CameraSystem>();
    // Stamped before joining, so the system never receives the camera with an old stamp.
    activationStamp_ = sys.NextActivationStamp();
    sys.AddVirtualCamera(*this);
}

// Tolerates a missing runtime or camera system, unlike OnEnable, which uses the current runtime
// unchecked.
void VirtualCameraBase::OnDisable() {
    if (Runtime* rt = Runtime::TryCurrent()) {
        if (CameraSystem* sys = rt->TrySystem<CameraSystem>()) sys->RemoveVirtualCamera(*this);
    }
}

void VirtualCameraBase::Reflect(TypeBuilder<VirtualCameraBase>& t) {
    t.Field("priority", &VirtualCameraBase::priority)
        .Field("follow", &VirtualCameraBase::follow)
        .Field("lookAt", &VirtualCameraBase::lookAt)
        .Method("Prioritize", &VirtualCameraBase::Prioritize);
}

ENG_REGISTER(VirtualCameraBase, Behaviour)

}  // namespace eng
