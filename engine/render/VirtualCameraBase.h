#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraState.h"

namespace eng {

template <class T>
class TypeBuilder;
class ClearShot;

// Anything a camera brain can make live: a plain virtual camera or a group of them. The
// brain picks the enabled top-level one with the highest priority; among equals the one
// activated last wins. Cameras on the direct children of a ClearShot belong to that group.
class VirtualCameraBase : public Behaviour {
public:
    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;

    // follow, or the enclosing group's when this camera has none.
    Transform* ResolveFollow() const;
    Transform* ResolveLookAt() const;
    // The group this camera is a child camera of, or null for a top-level camera.
    ClearShot* ParentClearShot() const;

    // Driving a brain's camera now, directly or as the live child of a live group.
    bool isLive() const;
    // Puts this camera first among those of its priority, as if it had just been activated.
    void Prioritize();
    long long activationStamp() const { return activationStamp_; }

    // Computes where the real camera goes. deltaTime < 0 means a cut: no damping this time.
    virtual void UpdateCameraState(CameraState& state, float deltaTime) = 0;
    // The state of the last update.
    const CameraState& State() const { return state_; }

    static void Reflect(TypeBuilder<VirtualCameraBase>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    CameraState state_;

private:
    long long activationStamp_ = 0;
};

}  // namespace eng
