/*
 * Carries out what an ultimate sequence signals: each signal is one call that changes the camera,
 * the stage lock or a follow-up ability, or raises the finish event. The main and the ultimate
 * camera are looked up at Start and again on demand while missing, and a signal for a camera that
 * cannot be found does nothing. Layer signals all end in SetLayerDrawn, which edits the main
 * camera's culling mask; nothing here restores the mask by itself, so a cull needs its matching
 * signal later.
 */
#include "game/combat/UltimateMessage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/LayerMask.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/Tweening.h"
#include "game/characters/Character.h"
#include "game/combat/Ability.h"
#include "game/stages/CameraController.h"
#include "game/stages/LevelManager.h"

namespace game {

namespace {

constexpr float kZoomSeconds = 0.5f;

}  // namespace

void UltimateMessage::Start() {
    _mainCam = eng::Camera::main();
    LookUpCamera();
}

// ZoomVirtualCamera registers its tween under this object, which is how it is found here.
void UltimateMessage::OnDisable() { eng::tween::KillTarget(&gameObject()); }

eng::Camera* UltimateMessage::MainCamera() {
    if (!_mainCam) _mainCam = eng::Camera::main();
    return _mainCam.get();
}

void UltimateMessage::LookUpCamera() {
    eng::Camera* main = MainCamera();
    auto* controller = main ? main->GetComponent<CameraController>() : nullptr;
    _vCamClearShot = controller ? controller->ClearShotCamera.get() : nullptr;
    if (!_vCamClearShot) return;
    // Every tagged child is visited: the last one wins.
    for (eng::VirtualCameraBase* child : _vCamClearShot->ChildCameras()) {
        // A tagged child that is not a VirtualCamera casts to null and would replace an earlier
        // match, so the tag belongs on that type alone.
        if (child && child->gameObject().CompareTag(kUltimateCameraTag)) _vCam = dynamic_cast<eng::VirtualCamera*>(child);
    }
}

eng::VirtualCamera* UltimateMessage::Camera() {
    // Searches on every call until a camera is found, so one that appears after Start is still
    // picked up.
    if (!_vCam) LookUpCamera();
    return _vCam.get();
}

void UltimateMessage::LockUltimate(bool lockUltimate) {
    if (LevelManager* level = LevelManager::TryGetInstance()) level->LockUltimate = lockUltimate;
}

void UltimateMessage::CullForeground(bool cull) { SetLayerDrawn("Foreground", !cull); }

void UltimateMessage::CullLayer(const std::string& layerName) { SetLayerDrawn(layerName, false); }

void UltimateMessage::UnCullLayer(const std::string& layerName) { SetLayerDrawn(layerName, true); }

void UltimateMessage::SetLayerDrawn(const std::string& layerName, bool drawn) {
    const int layer = eng::LayerMask::NameToLayer(layerName);
    if (layer < 0) {
        // Taken as a bit number, the -1 of an unknown name would toggle layer 31.
        eng::Log::Warning("UltimateMessage on '" + gameObject().name + "': no layer is named '" + layerName +
                          "', so the camera's culling is left as it is. Use a layer name of the settings.");
        return;
    }
    eng::Camera* main = MainCamera();
    if (!main) return;
    // Layer 5 gives bit value 32: drawing it turns a mask of 0 into 32, culling it turns 255 into
    // 223, and the other layers keep their bits.
    const int bit = 1 << (layer % 32);
    if (drawn) {
        main->cullingMask |= bit;
    } else {
        main->cullingMask &= ~bit;
    }
}

void UltimateMessage::FocusOnCharacter(bool focus) {
    eng::VirtualCamera* vcam = Camera();
    if (!vcam) return;
    if (!focus) {
        vcam->follow = nullptr;
        return;
    }
    // Without an Owner the target is null, so focusing then stops the following just as focus
    // false does.
    eng::Transform* target = Owner ? &Owner->transform() : nullptr;
    if (vcam->follow.get() != target) vcam->follow = target;
}

void UltimateMessage::ZoomVirtualCamera(float orthoSize) {
    eng::VirtualCamera* vcam = Camera();
    if (!vcam) return;
    // The tween can outlive the camera. The captured Ref lets each step test for that, where the
    // raw pointer could not.
    eng::Ref<eng::VirtualCamera> lens(vcam);
    eng::tween::Value(vcam->lens.orthographicSize, orthoSize, kZoomSeconds,
                      [lens](float size) {
                          if (lens) lens->lens.orthographicSize = size;
                      })
        .SetTarget(&gameObject());
}

void UltimateMessage::ChangeVCamPriority(int priority) {
    if (eng::VirtualCamera* vcam = Camera()) vcam->priority = priority;
}

void UltimateMessage::CallAbility(int ind) {
    const int count = static_cast<int>(FollowUpAbility.size());
    // With two abilities, 0 and 1 pass, while 2 or -1 only logs. The index comes from the signal,
    // so it is checked before the vector access.
    if (ind < 0 || ind >= count) {
        eng::Log::Warning("UltimateMessage on '" + gameObject().name + "': CallAbility(" + std::to_string(ind) +
                          ") names no follow-up ability (there are " + std::to_string(count) +
                          "); nothing is used. Give the signal an index from 0 to the list's length minus 1.");
        return;
    }
    // An empty entry is skipped without a warning. The abilities get their owner and set-up from
    // UltimateAttack::SetUltimate.
    if (Ability* ability = FollowUpAbility[static_cast<size_t>(ind)].get()) ability->UseAbility();
}

void UltimateMessage::CallOnFinish() { OnUltimateFinish.Invoke(); }

void UltimateMessage::Reflect(eng::TypeBuilder<UltimateMessage>& t) {
    t.Field("FollowUpAbility", &UltimateMessage::FollowUpAbility)
        .Field("Owner", &UltimateMessage::Owner)
        .Field("SkillValue", &UltimateMessage::SkillValue)
        .Field("TargetLayer", &UltimateMessage::TargetLayer)
        .Field("OnUltimateFinish", &UltimateMessage::OnUltimateFinish)
        .Method("LockUltimate", &UltimateMessage::LockUltimate)
        .Method("CullForeground", &UltimateMessage::CullForeground)
        .Method("CullLayer", &UltimateMessage::CullLayer)
        .Method("UnCullLayer", &UltimateMessage::UnCullLayer)
        .Method("FocusOnCharacter", &UltimateMessage::FocusOnCharacter)
        .Method("ZoomVirtualCamera", &UltimateMessage::ZoomVirtualCamera)
        .Method("ChangeVCamPriority", &UltimateMessage::ChangeVCamPriority)
        .Method("CallAbility", &UltimateMessage::CallAbility)
        .Method("CallOnFinish", &UltimateMessage::CallOnFinish);
}

ENG_REGISTER(UltimateMessage, eng::Behaviour)

}  // namespace game
