#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/VirtualCameraBase.h"

namespace eng {

template <class T>
class TypeBuilder;

// A group of virtual cameras: the ones on its direct children, in sibling order. Its live
// child is the enabled child camera with the highest priority, the first in order among
// equals. Child cameras without a follow target use the group's.
class ClearShot : public VirtualCameraBase {
public:
    // Every child camera, enabled or not.
    std::vector<VirtualCameraBase*> ChildCameras() const;
    // Null when no child camera is enabled.
    VirtualCameraBase* LiveChild() const;

    void UpdateCameraState(CameraState& state, float deltaTime) override;

    static void Reflect(TypeBuilder<ClearShot>& t);

private:
    Ref<VirtualCameraBase> lastLive_;
};

}  // namespace eng
