/*
 * Keeps the registered virtual cameras and brains, and updates the active brains after LateUpdate.
 * The top camera is worked out anew on each request, so a changed priority counts at once.
 */
#include "engine/render/CameraSystem.h"

#include <algorithm>

#include "engine/render/CameraBrain.h"
#include "engine/render/ClearShot.h"
#include "engine/render/VirtualCameraBase.h"

namespace eng {

void CameraSystem::OnAfterLateUpdate() {
    brains_.ForEach([](CameraBrain& b) {
        if (b.isActiveAndEnabled()) b.ManualUpdate();
    });
}

void CameraSystem::AddVirtualCamera(VirtualCameraBase& vcam) { vcams_.Add(vcam); }
void CameraSystem::RemoveVirtualCamera(VirtualCameraBase& vcam) { vcams_.Remove(vcam); }
void CameraSystem::AddBrain(CameraBrain& brain) { brains_.Add(brain); }
void CameraSystem::RemoveBrain(CameraBrain& brain) { brains_.Remove(brain); }

VirtualCameraBase* CameraSystem::HighestPriority() const {
    VirtualCameraBase* best = nullptr;
    for (VirtualCameraBase* v : vcams_.Live()) {
        // Cameras under a ClearShot don't compete themselves.
        if (!v->isActiveAndEnabled() || v->ParentClearShot()) continue;
        // Among priority 10 stamp 3, priority 10 stamp 7 and priority 5 stamp 9, the second wins.
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activationStamp() > best->activationStamp())) {
            best = v;
        }
    }
    return best;
}

bool CameraSystem::IsLive(const VirtualCameraBase& vcam) const {
    VirtualCameraBase* top = HighestPriority();
    const bool anyBrain = brains_.FindFirst([](const CameraBrain& b) { return b.isActiveAndEnabled(); }) != nullptr;
    if (!anyBrain) return false;
    // Follows the live child down from the top camera, so a ClearShot and its chosen child are
    // both live. Without an active brain nothing is.
    for (VirtualCameraBase* v = top; v;) {
        if (v == &vcam) return true;
        auto* group = dynamic_cast<ClearShot*>(v);
        v = group ? group->LiveChild() : nullptr;
    }
    return false;
}

}  // namespace eng
