#include "game/stages/CameraController.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/VirtualCamera.h"

namespace game {

eng::CameraNoise* CameraController::LiveNoise() const {
    if (!ClearShotCamera) return nullptr;
    auto* live = dynamic_cast<eng::VirtualCamera*>(ClearShotCamera->LiveChild());
    return live ? live->Noise() : nullptr;
}

void CameraController::Shake(eng::Vector3 shakeParameters) {
    eng::CameraNoise* noise = LiveNoise();
    if (!noise) return;
    _virtualCameraNoise = noise;
    noise->amplitudeGain = shakeParameters.x;
    noise->frequencyGain = shakeParameters.z;
    _shakeDuration = shakeParameters.y;
    _shakeCamera = true;
}

void CameraController::LateUpdate() {
    if (!LiveNoise() || !_virtualCameraNoise || !_shakeCamera) return;
    if (_shakeDuration > 0.0f) {
        _shakeDuration -= eng::Time::unscaledDeltaTime();
        return;
    }
    _virtualCameraNoise->amplitudeGain = 0.0f;
    _virtualCameraNoise->frequencyGain = 0.0f;
    _shakeCamera = false;
    _shakeDuration = 0.0f;
}

void CameraController::FlashRed(float, float) { ++_flashRedCount; }

void CameraController::FlashScreen(float, float) { ++_flashScreenCount; }

void CameraController::Reflect(eng::TypeBuilder<CameraController>& t) {
    t.Field("ClearShotCamera", &CameraController::ClearShotCamera)
        .Field("BossVCam", &CameraController::BossVCam)
        .Field("IntenseVCam", &CameraController::IntenseVCam)
        .Field("CriticalShakeParameter", &CameraController::CriticalShakeParameter)
        .Field("HitStopShakeParameter", &CameraController::HitStopShakeParameter)
        .Method("CriticalShake", &CameraController::CriticalShake);
}

ENG_REGISTER(CameraController, eng::Behaviour)

}  // namespace game
