/*
 * Builds a camera state stage by stage, giving extensions and then listeners a chance to change it
 * after each one. Later stages see those changes, because one CameraState is passed through them
 * all.
 */
#include "engine/render/VirtualCamera.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/CameraExtension.h"
#include "engine/render/CameraNoise.h"

namespace eng {

CameraNoise* VirtualCamera::Noise() const { return GetComponent<CameraNoise>(); }

void VirtualCamera::AfterStage(CameraStage stage, CameraState& state, float deltaTime) {
    // Refs let an extension destroy another one during the stage; the destroyed one is skipped.
    std::vector<Ref<CameraExtension>> extensions;
    for (CameraExtension* e : GetComponents<CameraExtension>()) extensions.emplace_back(e);
    for (const Ref<CameraExtension>& e : extensions) {
        if (e && e->enabled()) e->OnPostPipelineStage(*this, stage, state, deltaTime);
    }
    onPostPipelineStage.Raise(*this, stage, state, deltaTime);
}

void VirtualCamera::UpdateCameraState(CameraState& state, float deltaTime) {
    Transform* target = ResolveFollow();
    state.position = target ? target->position() + followOffset : transform().position();
    state.rotation = transform().rotation();
    state.orthographicSize = lens.orthographicSize;
    AfterStage(CameraStage::Body, state, deltaTime);
    AfterStage(CameraStage::Aim, state, deltaTime);

    // Taken after Body and Aim, so their position changes reach the object. Without a follow
    // target the next update starts from the object's position, so writing the noise back would
    // make the shake pile up.
    const Vector3 beforeNoise = state.position;
    CameraNoise* noise = Noise();
    if (noise && noise->enabled()) state.position += noise->Advance(deltaTime);
    AfterStage(CameraStage::Noise, state, deltaTime);
    AfterStage(CameraStage::Finalize, state, deltaTime);

    transform().SetPosition(beforeNoise);
    state_ = state;
}

void VirtualCamera::Reflect(TypeBuilder<VirtualCamera>& t) {
    t.Field("lens", &VirtualCamera::lens).Field("followOffset", &VirtualCamera::followOffset);
}

ENG_REGISTER(VirtualCamera, VirtualCameraBase)

}  // namespace eng
