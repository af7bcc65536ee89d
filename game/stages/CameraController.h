#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/ClearShot.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Image.h"
#include "game/core/Singleton.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The battle camera's service on the main camera's object: shakes of the live virtual
// camera, the white and red screen flashes, the red low-health screen, the buff and debuff
// glows, and the intense close-up with slow motion at the last clear. A camera takes the
// view by priority: 20 takes over, 1 gives it back to the main group.
class CameraController : public Singleton<CameraController> {
public:
    static constexpr int kTakeOverPriority = 20;
    static constexpr int kRestingPriority = 1;
    static constexpr float kRedFlashAlpha = 0.225f;

    eng::Ref<eng::ClearShot> ClearShotCamera;  // the battle's group of virtual cameras
    eng::Ref<eng::Image> FlashImage;
    eng::Ref<eng::Image> RedFlashImage;
    eng::Ref<eng::Image> RedScreenImage;
    eng::Ref<eng::ParticleSystem> BuffScreenParticle;
    eng::Ref<eng::ParticleSystem> DebuffScreenParticle;
    eng::Ref<eng::ParticleSystem> IntenseParticle;  // the speed lines of the close-up
    eng::Ref<eng::VirtualCamera> BossVCam;          // the stage run raises it to 20 for the boss
    eng::Ref<eng::VirtualCamera> IntenseVCam;
    // (amplitude gain, duration in unscaled seconds, frequency gain)
    eng::Vector3 CriticalShakeParameter{0.0f, 0.0f, 0.0f};
    eng::Vector3 HitStopShakeParameter{0.0f, 0.0f, 0.0f};

    // The live child of the group when it is a plain virtual camera; null otherwise.
    eng::VirtualCamera* VirtualCamera() const;

    // x amplitude gain, y duration in unscaled seconds, z frequency gain, on the live
    // camera's noise; replaces a running shake. Nothing without a live camera or noise.
    void Shake(eng::Vector3 shakeParameters);
    void CriticalShake() { Shake(CriticalShakeParameter); }
    void HitStopShake() { Shake(HitStopShakeParameter); }

    // White flash: fades in over flashingDuration, hidden flashStayDuration after the call.
    void FlashScreen(float flashingDuration, float flashStayDuration);
    // The same in red, to a faint alpha; its object goes inactive when hidden.
    void FlashRed(float flashingDuration, float flashStayDuration);
    void RedScreen(bool activate);
    // The knight's buff and debuff glows; ignored without their particle systems.
    void BuffParticle(bool activate);
    void DebuffParticle(bool activate);
    // On: slow motion, and the intense camera takes the view following the knight.
    // Off: the view goes back; the speed lines play out their cycle.
    virtual void IntenseLine(bool intense);
    // From 0.3 after a quarter second, back to 1 in real time; waits out a pause.
    eng::Routine SlowMotion();

    bool IsShaking() const { return _shakeCamera; }
    float ShakeTimeLeft() const { return _shakeDuration; }
    bool IntenseOn() const { return _intense; }
    bool BuffParticleOn() const { return _buffParticle; }
    bool DebuffParticleOn() const { return _debuffParticle; }
    bool RedScreenShown() const { return _redScreen; }
    int FlashRedCount() const { return _flashRedCount; }
    int FlashScreenCount() const { return _flashScreenCount; }

    void Update() override;
    // The shake runs out in real time, also while paused.
    void LateUpdate() override;
    void OnDisable() override;

    static void Reflect(eng::TypeBuilder<CameraController>& t);

protected:
    bool _intense = false;

private:
    static void Glow(eng::ParticleSystem* particles, bool activate);

    eng::Ref<eng::CameraNoise> _virtualCameraNoise;
    bool _shakeCamera = false;
    float _shakeDuration = 0.0f;
    int _flashRedCount = 0;
    int _flashScreenCount = 0;
    bool _redScreen = false;
    bool _buffParticle = false;
    bool _debuffParticle = false;
};

}  // namespace game
