#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraExtension.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Diagnostics beside a virtual camera: logs the real camera's position when it stood still
// while the virtual camera is elsewhere (the view lagging behind). Never changes the state.
class CameraConfinerExtension : public eng::CameraExtension {
public:
    eng::Ref<eng::Camera> RealCamera;

    void OnPostPipelineStage(eng::VirtualCameraBase& vcam, eng::CameraStage stage, eng::CameraState& state,
                             float deltaTime) override;

    static void Reflect(eng::TypeBuilder<CameraConfinerExtension>& t);

private:
    eng::Vector3 _oldCamPos{0.0f, 0.0f, 0.0f};
    eng::Vector3 _newCamPos{0.0f, 0.0f, 0.0f};
};

}  // namespace game
