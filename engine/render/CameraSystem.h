#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefList.h"
#include "engine/core/RuntimeSystem.h"

namespace eng {

class CameraBrain;
class VirtualCameraBase;

// Steps the camera brains after LateUpdate, before visibility and drawing, and keeps the
// enabled virtual cameras with their activation order.
class CameraSystem : public RuntimeSystem {
public:
    int Order() const override { return -100; }
    void OnAfterLateUpdate() override;

    void AddVirtualCamera(VirtualCameraBase& vcam);
    void RemoveVirtualCamera(VirtualCameraBase& vcam);
    void AddBrain(CameraBrain& brain);
    void RemoveBrain(CameraBrain& brain);
    long long NextActivationStamp() { return ++stamp_; }

    // The enabled top-level camera with the highest priority; the latest activated among equals.
    VirtualCameraBase* HighestPriority() const;
    // Active in a brain, directly or down the live children of groups.
    bool IsLive(const VirtualCameraBase& vcam) const;

private:
    RefList<VirtualCameraBase> vcams_;
    RefList<CameraBrain> brains_;
    long long stamp_ = 0;
};

}  // namespace eng
