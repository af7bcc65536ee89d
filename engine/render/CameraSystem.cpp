#include "engine/render/CameraSystem.h"

#include <algorithm>

#include "engine/render/CameraBrain.h"
#include "engine/render/ClearShot.h"
#include "engine/render/VirtualCameraBase.h"

namespace eng {

void CameraSystem::OnAfterLateUpdate() {
    std::vector<Ref<CameraBrain>> brains = brains_;
    for (const Ref<CameraBrain>& b : brains) {
        if (b && b->isActiveAndEnabled()) b->ManualUpdate();
    }
}

void CameraSystem::AddVirtualCamera(VirtualCameraBase& vcam) {
    for (const Ref<VirtualCameraBase>& v : vcams_) {
        if (v.get() == &vcam) return;
    }
    vcams_.emplace_back(&vcam);
}

void CameraSystem::RemoveVirtualCamera(VirtualCameraBase& vcam) {
    std::erase_if(vcams_, [&](const Ref<VirtualCameraBase>& v) { return !v || v.get() == &vcam; });
}

void CameraSystem::AddBrain(CameraBrain& brain) {
    for (const Ref<CameraBrain>& b : brains_) {
        if (b.get() == &brain) return;
    }
    brains_.emplace_back(&brain);
}

void CameraSystem::RemoveBrain(CameraBrain& brain) {
    std::erase_if(brains_, [&](const Ref<CameraBrain>& b) { return !b || b.get() == &brain; });
}

VirtualCameraBase* CameraSystem::HighestPriority() const {
    VirtualCameraBase* best = nullptr;
    for (const Ref<VirtualCameraBase>& ref : vcams_) {
        VirtualCameraBase* v = ref.get();
        if (!v || !v->isActiveAndEnabled() || v->ParentClearShot()) continue;
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activationStamp() > best->activationStamp())) {
            best = v;
        }
    }
    return best;
}

bool CameraSystem::IsLive(const VirtualCameraBase& vcam) const {
    VirtualCameraBase* top = HighestPriority();
    bool anyBrain = false;
    for (const Ref<CameraBrain>& b : brains_) anyBrain = anyBrain || (b && b->isActiveAndEnabled());
    if (!anyBrain) return false;
    for (VirtualCameraBase* v = top; v;) {
        if (v == &vcam) return true;
        auto* group = dynamic_cast<ClearShot*>(v);
        v = group ? group->LiveChild() : nullptr;
    }
    return false;
}

}  // namespace eng
