/*
 * Drives the battle camera's effects, each started by a call and ended by its own clock or by a
 * second call. Shake writes gains into the live camera's noise and LateUpdate takes them back when
 * the time is up. The flashes are pairs of a fade and a delayed hide, tied to the image's object
 * so they can be cancelled together. IntenseLine switches views by priority and starts SlowMotion,
 * which writes the global time scale and so affects everything that counts scaled time.
 */
#include "game/stages/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/CameraConfiner.h"
#include "engine/tween/FadeShortcuts.h"
#include "engine/tween/Tweening.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterManager.h"
#include "game/core/GameManager.h"

namespace game {

eng::VirtualCamera* CameraController::VirtualCamera() const {
    if (!ClearShotCamera) return nullptr;
    // The cast gives null both for a live child of another camera type and for no live child, so
    // callers need just one check.
    return dynamic_cast<eng::VirtualCamera*>(ClearShotCamera->LiveChild());
}

void CameraController::Shake(eng::Vector3 shakeParameters) {
    eng::VirtualCamera* live = VirtualCamera();
    eng::CameraNoise* noise = live ? live->Noise() : nullptr;
    if (!noise) return;
    // The camera shaken before would otherwise keep its gains once the view moved on.
    if (eng::CameraNoise* previous = _virtualCameraNoise.get(); previous && previous != noise) {
        previous->amplitudeGain = 0.0f;
        previous->frequencyGain = 0.0f;
    }
    _virtualCameraNoise = noise;
    noise->amplitudeGain = shakeParameters.x;
    noise->frequencyGain = shakeParameters.z;
    // The vector's order is amplitude, duration, frequency: (2, 0.5, 3) shakes with amplitude 2
    // and frequency 3 for half a second.
    _shakeDuration = shakeParameters.y;
    _shakeCamera = true;
}

void CameraController::Update() {
    if (eng::Input::GetDeveloperKeyDown(eng::KeyCode::K)) IntenseLine(true);
    if (eng::Input::GetDeveloperKeyDown(eng::KeyCode::L)) IntenseLine(false);
}

void CameraController::LateUpdate() {
    if (!VirtualCamera() || !_virtualCameraNoise || !_shakeCamera) return;
    // The gains are cleared one frame after the time runs out. With 0.02 s left and frames of
    // 0.016 s, it goes to 0.004, then to -0.012, and the third call ends the shake.
    if (_shakeDuration > 0.0f) {
        _shakeDuration -= eng::Time::unscaledDeltaTime();
        return;
    }
    _virtualCameraNoise->amplitudeGain = 0.0f;
    _virtualCameraNoise->frequencyGain = 0.0f;
    _shakeCamera = false;
    _shakeDuration = 0.0f;
}

void CameraController::OnDisable() {
    Singleton<CameraController>::OnDisable();
    if (eng::Image* flash = FlashImage.get()) eng::tween::KillTarget(&flash->gameObject(), true);
}

void CameraController::FlashScreen(float flashingDuration, float flashStayDuration) {
    // Counted before the image check, so the count tells of calls, not of flashes shown.
    ++_flashScreenCount;
    eng::Image* flash = FlashImage.get();
    if (!flash) return;
    eng::GameObject* holder = &flash->gameObject();
    // Clears both the fade and the delayed hide of an earlier flash. A hide left over from that
    // one would switch the new flash off too early.
    eng::tween::KillTarget(holder, true);
    flash->SetColor(eng::Color(1.0f, 1.0f, 1.0f, 0.0f));
    flash->SetEnabled(true);
    eng::tween::Fade(*flash, 1.0f, flashingDuration).SetTarget(holder);
    // The callback holds a Ref and looks the image up when it fires, as the image may be gone by
    // then.
    eng::Ref<eng::Image> image(flash);
    eng::tween::DelayedCall(flashStayDuration, [image] {
        if (eng::Image* shown = image.get()) shown->SetEnabled(false);
    }).SetTarget(holder);
}

void CameraController::FlashRed(float flashingDuration, float flashStayDuration) {
    ++_flashRedCount;
    eng::Image* flash = RedFlashImage.get();
    if (!flash) return;
    eng::GameObject* holder = &flash->gameObject();
    eng::tween::KillTarget(holder, true);
    // The delayed hide leaves this object inactive, so each flash has to activate it again before
    // it can show.
    holder->SetActive(true);
    flash->SetColor(eng::Color(1.0f, 0.0f, 0.0f, 0.0f));
    flash->SetEnabled(true);
    eng::tween::Fade(*flash, kRedFlashAlpha, flashingDuration).SetTarget(holder);
    eng::Ref<eng::Image> image(flash);
    eng::tween::DelayedCall(flashStayDuration, [image] {
        if (eng::Image* shown = image.get()) {
            shown->SetEnabled(false);
            shown->gameObject().SetActive(false);
        }
    }).SetTarget(holder);
}

void CameraController::RedScreen(bool activate) {
    _redScreen = activate;
    if (eng::Image* screen = RedScreenImage.get()) screen->SetEnabled(activate);
}

// The object is activated before Play and deactivated after Stop, so the particle calls are made
// while it is active.
void CameraController::Glow(eng::ParticleSystem* particles, bool activate) {
    if (!particles) return;
    if (activate) {
        particles->gameObject().SetActive(true);
        particles->Play();
    } else {
        particles->Stop();
        particles->gameObject().SetActive(false);
    }
}

void CameraController::BuffParticle(bool activate) {
    _buffParticle = activate;
    Glow(BuffScreenParticle.get(), activate);
}

void CameraController::DebuffParticle(bool activate) {
    _debuffParticle = activate;
    Glow(DebuffScreenParticle.get(), activate);
}

void CameraController::IntenseLine(bool intense) {
    _intense = intense;
    eng::VirtualCamera* close = IntenseVCam.get();
    if (!intense) {
        if (close) close->priority = kRestingPriority;
        // Ending the loop, in place of a Stop, is what lets the lines finish.
        if (eng::ParticleSystem* lines = IntenseParticle.get()) lines->main.loop = false;
        return;
    }
    // Slow motion starts before the checks below, so it runs even when there is no knight or no
    // confiner and the view stays where it is.
    if (gameObject().activeInHierarchy()) StartRoutine(SlowMotion());

    eng::VirtualCamera* live = VirtualCamera();
    eng::CameraConfiner* liveShape = live ? live->GetComponent<eng::CameraConfiner>() : nullptr;
    CharacterManager* characters = CharacterManager::TryGetInstance();
    Character* knight = characters ? characters->Player() : nullptr;
    if (!liveShape || !knight) return;
    if (close) {
        // The close-up gets the live camera's bounds, so it is confined to the same area as the
        // view it replaces. Bounds and follow target are set before the priority, which hands it
        // the view.
        if (auto* closeShape = close->GetComponent<eng::CameraConfiner>()) closeShape->points = liveShape->points;
        close->follow = &knight->transform();
        close->priority = kTakeOverPriority;
    }
    if (eng::ParticleSystem* lines = IntenseParticle.get()) {
        lines->gameObject().SetActive(true);
        lines->Play();
    }
}

eng::Routine CameraController::SlowMotion() {
    // A pause wins: while it lasts nothing here writes the time scale or counts time.
    auto paused = [] {
        GameManager* game = GameManager::TryGetInstance();
        return game && game->Paused();
    };
    while (paused()) co_await eng::NextFrame{};
    eng::Time::SetTimeScale(0.3f);
    float timer = 0.25f;
    while (timer > 0.0f) {
        // Paused frames are waited through without being counted, so the quarter second is made up
        // of unpaused real time.
        if (!paused()) timer -= eng::Time::unscaledDeltaTime();
        co_await eng::NextFrame{};
    }
    // Read anew each step: another writer of the time scale moves where the climb goes on.
    while (true) {
        if (paused()) {
            co_await eng::NextFrame{};
            continue;
        }
        if (eng::Time::timeScale() >= 1.0f) break;
        // The scale climbs by 0.2 per real second, so going from 0.3 to 1 takes about 3.5 s.
        // Unscaled time keeps the climb even; scaled time would slow it by the very value it is
        // raising.
        eng::Time::SetTimeScale(eng::Time::timeScale() + eng::Time::unscaledDeltaTime() / 5.0f);
        co_await eng::NextFrame{};
    }
    // The last step can overshoot, for example from 0.999 to 1.002, so the exact value is written
    // at the end.
    eng::Time::SetTimeScale(1.0f);
}

void CameraController::Reflect(eng::TypeBuilder<CameraController>& t) {
    t.Field("ClearShotCamera", &CameraController::ClearShotCamera)
        .Field("FlashImage", &CameraController::FlashImage)
        .Field("RedFlashImage", &CameraController::RedFlashImage)
        .Field("RedScreenImage", &CameraController::RedScreenImage)
        .Field("BuffScreenParticle", &CameraController::BuffScreenParticle)
        .Field("DebuffScreenParticle", &CameraController::DebuffScreenParticle)
        .Field("IntenseParticle", &CameraController::IntenseParticle)
        .Field("BossVCam", &CameraController::BossVCam)
        .Field("IntenseVCam", &CameraController::IntenseVCam)
        .Field("CriticalShakeParameter", &CameraController::CriticalShakeParameter)
        .Field("HitStopShakeParameter", &CameraController::HitStopShakeParameter)
        .Method("CriticalShake", &CameraController::CriticalShake)
        .Method("HitStopShake", &CameraController::HitStopShake)
        .Method("RedScreen", &CameraController::RedScreen)
        .Method("IntenseLine", &CameraController::IntenseLine);
}

ENG_REGISTER(CameraController, eng::Behaviour)

}  // namespace game
