#pragma once
#include "engine/core/Behaviour.h"
#include "engine/render/CameraStage.h"
#include "engine/render/CameraState.h"

namespace eng {

template <class T>
class TypeBuilder;
class VirtualCameraBase;

// A component beside a VirtualCamera that takes part in its update: called after each
// stage with the state so far, which it may change. Enabled extensions run in component order.
class CameraExtension : public Behaviour {
public:
    virtual void OnPostPipelineStage(VirtualCameraBase& vcam, CameraStage stage, CameraState& state,
                                     float deltaTime) {
        (void)vcam;
        (void)stage;
        (void)state;
        (void)deltaTime;
    }

    static void Reflect(TypeBuilder<CameraExtension>& t);
};

}  // namespace eng
