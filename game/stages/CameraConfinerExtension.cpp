/*
 * Compares the real camera's position between successive Aim stages and logs it when it has not
 * moved yet differs from the virtual camera's position.
 */
#include "game/stages/CameraConfinerExtension.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/VirtualCameraBase.h"

namespace game {

void CameraConfinerExtension::OnPostPipelineStage(eng::VirtualCameraBase& vcam, eng::CameraStage stage,
                                                  eng::CameraState&, float) {
    // Limiting this to one stage keeps the two samples a whole pipeline pass apart; taken at every
    // stage, they would often match within a single pass.
    if (stage != eng::CameraStage::Aim || !RealCamera) return;
    _oldCamPos = _newCamPos;
    _newCamPos = RealCamera->transform().position();
    if (_newCamPos != _oldCamPos) return;
    if (vcam.transform().position() == _newCamPos) return;
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", _newCamPos.x, _newCamPos.y, _newCamPos.z);
    eng::Log::Info(text);
}

void CameraConfinerExtension::Reflect(eng::TypeBuilder<CameraConfinerExtension>& t) {
    t.Field("RealCamera", &CameraConfinerExtension::RealCamera);
}

ENG_REGISTER(CameraConfinerExtension, eng::CameraExtension)

}  // namespace game
