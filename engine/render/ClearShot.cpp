/*
 * Picks the live child afresh on each update, lets it compute the camera state, and keeps a copy
 * of the result as the group's own state.
 */
#include "engine/render/ClearShot.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"

namespace eng {

std::vector<VirtualCameraBase*> ClearShot::ChildCameras() const {
    std::vector<VirtualCameraBase*> out;
    for (const auto& child : gameObject().children()) {
        for (VirtualCameraBase* c : child->GetComponents<VirtualCameraBase>()) out.push_back(c);
    }
    return out;
}

VirtualCameraBase* ClearShot::LiveChild() const {
    VirtualCameraBase* best = nullptr;
    for (VirtualCameraBase* c : ChildCameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (!best || c->priority > best->priority) best = c;
    }
    return best;
}

void ClearShot::UpdateCameraState(CameraState& state, float deltaTime) {
    VirtualCameraBase* live = LiveChild();
    // With no enabled child the group's own transform places the camera, and clearing lastLive_
    // makes the next live child count as a cut.
    if (!live) {
        state.position = transform().position();
        state.rotation = transform().rotation();
        lastLive_ = nullptr;
        state_ = state;
        return;
    }
    const bool cut = lastLive_.get() != live;
    lastLive_ = live;
    // A newly live child gets -1 in place of the frame time, as does any negative step.
    live->UpdateCameraState(state, cut || deltaTime < 0.0f ? -1.0f : deltaTime);
    state_ = state;
}

void ClearShot::Reflect(TypeBuilder<ClearShot>&) {}

ENG_REGISTER(ClearShot, VirtualCameraBase)

}  // namespace eng
