/*
 * Turns value changes of a bar into animation states and, for the knight's health, into
 * screen-wide warnings. CriticalEffect and CriticalEffectHPMask both go through UpdateCritical,
 * which acts only when the value crosses the limit and remembers the side in _isCritical.
 * CriticalEffect then offers the low value to the consumables, whose heal may call straight back
 * in. ShakeStatusBar and OnEnergyBarChange work apart from that flag. Awake must have read the
 * slider before the first change arrives.
 */
#include "game/stages/StatusBarAnimationController.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/audio_ui/GameplayAudioManager.h"
#include "game/progression/ConsumableManager.h"
#include "game/stages/CameraController.h"
#include "game/stages/GameplayUIController.h"
#include "game/stages/LevelManager.h"

namespace game {
namespace {

constexpr const char* kIdle = "Idle";

// Each receiver is looked up on its own, so a scene without one of them still gets the other
// effects.
void CriticalScreen(bool critical) {
    if (CameraController* camera = CameraController::TryGetInstance()) camera->RedScreen(critical);
    if (GameplayAudioManager* sounds = GameplayAudioManager::TryGetInstance()) {
        if (critical) {
            sounds->PlayLowHP();
        } else {
            sounds->StopLowHP();
        }
    }
    if (LevelManager* level = LevelManager::TryGetInstance()) level->PlayLowHPBGM(critical);
    if (GameplayUIController* hud = GameplayUIController::TryGetInstance()) hud->UpdateAvatar(critical);
}

}  // namespace

void StatusBarAnimationController::Awake() {
    if (SliderReference) {
        _oldVal = SliderReference->value();
        _maxVal = SliderReference->maxValue();
    }
    _isCritical = false;
}

void StatusBarAnimationController::ShakeStatusBar(float val) {
    // Only a drop shakes, but gains are stored as well: going 80, 100, 90 shakes at 90, because
    // the comparison is with the last value.
    if (val < _oldVal) Play(AnimationStateName);
    _oldVal = val;
}

void StatusBarAnimationController::CriticalEffect(float val) {
    // Runs before the heal, so the warning is on when the healed value comes back in and can
    // switch it off again.
    UpdateCritical(val, true);
    const float limit = Limit();
    // An empty bar counts as critical but is not offered for healing. While _healing is set, a
    // nested call updates the critical state and stops here, which keeps one heal from starting
    // another.
    if (_healing || !(val > 0.0f && val <= limit)) return;
    _healing = true;
    ConsumableManager::OnPlayerHealthBar(val, limit);
    _healing = false;
}

void StatusBarAnimationController::CriticalEffectHPMask(float val) { UpdateCritical(val, false); }

void StatusBarAnimationController::OnEnergyBarChange(float val) {
    if (val >= _maxVal) {
        Play(AnimationStateName);
        return;
    }
    // The check for the idle state keeps repeated changes below full from restarting it.
    if (StatusBarAnimator && !StatusBarAnimator->GetCurrentAnimatorStateInfo(0).IsName(kIdle)) Play(kIdle);
}

float StatusBarAnimationController::Limit() const {
    // Reads the slider's current maximum, so the limit follows when it changes: 0.3 of 200 is 60.
    // The value from Awake serves only when there is no slider.
    const float max = SliderReference ? SliderReference->maxValue() : _maxVal;
    return CriticalShowThreshold * max;
}

void StatusBarAnimationController::UpdateCritical(float val, bool effects) {
    const float limit = Limit();
    // The limit itself is critical: with a limit of 30, the state begins at 30 and ends just above
    // it. A further fall from 25 to 20 matches neither branch, so sound and animation do not start
    // over.
    if (val <= limit && !_isCritical) {
        Play(AnimationStateName);
        _isCritical = true;
        if (effects) CriticalScreen(true);
        return;
    }
    if (val > limit && _isCritical) {
        _isCritical = false;
        Play(kIdle);
        if (effects) CriticalScreen(false);
    }
}

void StatusBarAnimationController::Play(const std::string& state) {
    // The 0.0f starts the state from its beginning even if it is already playing, so a second hit
    // shakes again.
    if (StatusBarAnimator && !state.empty()) StatusBarAnimator->Play(state, -1, 0.0f);
}

void StatusBarAnimationController::Reflect(eng::TypeBuilder<StatusBarAnimationController>& t) {
    t.Field("StatusBarAnimator", &StatusBarAnimationController::StatusBarAnimator)
        .Field("SliderReference", &StatusBarAnimationController::SliderReference)
        .Field("AnimationStateName", &StatusBarAnimationController::AnimationStateName)
        .Field("CriticalShowThreshold", &StatusBarAnimationController::CriticalShowThreshold)
        .Method("ShakeStatusBar", &StatusBarAnimationController::ShakeStatusBar)
        .Method("CriticalEffect", &StatusBarAnimationController::CriticalEffect)
        .Method("CriticalEffectHPMask", &StatusBarAnimationController::CriticalEffectHPMask)
        .Method("OnEnergyBarChange", &StatusBarAnimationController::OnEnergyBarChange);
}

ENG_REGISTER(StatusBarAnimationController, eng::Behaviour)

}  // namespace game
