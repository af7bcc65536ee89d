#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/ClearShot.h"
#include "engine/render/VirtualCamera.h"
#include "game/core/Singleton.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The battle camera's service on the main camera's object. For now the shakes; flashes,
// overlays and the intense shot come with the battle camera.
class CameraController : public Singleton<CameraController> {
public:
    eng::Ref<eng::ClearShot> ClearShotCamera;  // the battle's group of virtual cameras
    eng::Ref<eng::VirtualCamera> BossVCam;     // the stage run raises it to 20 for the boss
    eng::Ref<eng::VirtualCamera> IntenseVCam;
    eng::Vector3 CriticalShakeParameter{0.0f, 0.0f, 0.0f};
    eng::Vector3 HitStopShakeParameter{0.0f, 0.0f, 0.0f};

    // x amplitude gain, y duration in unscaled seconds, z frequency gain, on the live
    // camera's noise; replaces a running shake. Nothing without a live camera.
    void Shake(eng::Vector3 shakeParameters);
    void CriticalShake() { Shake(CriticalShakeParameter); }
    // The knight's buff and debuff glow at the screen's edges. For now the switches only;
    // the particles come with the battle camera.
    void BuffParticle(bool activate) { _buffParticle = activate; }
    void DebuffParticle(bool activate) { _debuffParticle = activate; }
    bool BuffParticleOn() const { return _buffParticle; }
    bool DebuffParticleOn() const { return _debuffParticle; }
    // The screen flashes; for now they only count, the images come with the battle camera.
    void FlashRed(float flashingDuration, float flashStayDuration);
    void FlashScreen(float flashingDuration, float flashStayDuration);
    void RedScreen(bool activate) { _redScreen = activate; }
    int FlashRedCount() const { return _flashRedCount; }
    int FlashScreenCount() const { return _flashScreenCount; }
    bool RedScreenShown() const { return _redScreen; }

    bool IsShaking() const { return _shakeCamera; }
    // The intense close-up at the last clear. For now the switch only; the close-up and
    // its own slow motion come with the battle camera.
    virtual void IntenseLine(bool intense) { _intense = intense; }
    bool IntenseOn() const { return _intense; }

    // The shake runs out in real time, also while paused.
    void LateUpdate() override;

    static void Reflect(eng::TypeBuilder<CameraController>& t);

private:
    eng::CameraNoise* LiveNoise() const;

    eng::Ref<eng::CameraNoise> _virtualCameraNoise;
    bool _shakeCamera = false;
    bool _intense = false;
    int _flashRedCount = 0;
    int _flashScreenCount = 0;
    bool _redScreen = false;
    float _shakeDuration = 0.0f;
    bool _buffParticle = false;
    bool _debuffParticle = false;
};

}  // namespace game
