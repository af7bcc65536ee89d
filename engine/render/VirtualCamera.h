#pragma once
#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "engine/render/CameraStage.h"
#include "engine/render/LensSettings.h"
#include "engine/render/VirtualCameraBase.h"

namespace eng {

template <class T>
class TypeBuilder;
class CameraNoise;

// A camera rig the brain can make live. Each update: Body (follow position + followOffset,
// or its own position without a follow target), Aim (its own rotation), Noise (the
// CameraNoise on the object, when enabled), Finalize. After each stage the enabled
// CameraExtensions on the object run, then onPostPipelineStage. The object itself is moved
// to the position before noise.
class VirtualCamera : public VirtualCameraBase {
public:
    LensSettings lens;
    Vector3 followOffset{0.0f, 0.0f, -10.0f};

    Event<VirtualCamera&, CameraStage, CameraState&, float> onPostPipelineStage;

    // The noise stage, or null when the camera has none.
    CameraNoise* Noise() const;

    void UpdateCameraState(CameraState& state, float deltaTime) override;

    static void Reflect(TypeBuilder<VirtualCamera>& t);

private:
    void AfterStage(CameraStage stage, CameraState& state, float deltaTime);
};

}  // namespace eng
