/*
 * Runs a timer up to CooldownDuration and blocks the button while it is short of that. The
 * cool-down starts in two ways, through the tracker's attack event calling Cooldown or through
 * PressButton, and both set the timer to 0. Update then advances it and hands it to UpdatePoint,
 * which fills the image and frees the button once the fill is complete.
 */
#include "game/stages/ButtonCooldown.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/AttackTracker.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/InputManager.h"

namespace game {
namespace {

// Without an input manager, control counts as permitted.
bool ControlWithdrawn() {
    InputManager* input = InputManager::TryGetInstance();
    return input && !input->ControlPermit;
}

}  // namespace

void ButtonCooldown::OnEnable() {
    // Starting with a full timer makes the button ready at once, and drops any cool-down left from
    // before it was disabled.
    _cooldownTimer = CooldownDuration;
    UpdatePoint(CooldownDuration);
    Subscribe();
}

void ButtonCooldown::OnDisable() { Unsubscribe(); }

void ButtonCooldown::Update() {
    if (!_tracker) Subscribe();
    if (_cooldownTimer < CooldownDuration) {
        _cooldownTimer += eng::Time::deltaTime();
        UpdatePoint(_cooldownTimer);
    }
}

void ButtonCooldown::Cooldown(int hash) {
    if (hash != AttackHash || ControlWithdrawn()) return;
    _pressed = true;
    _cooldownTimer = 0.0f;
    SetButtonUsable(false);
    UpdatePoint(0.0f);
}

void ButtonCooldown::PressButton() {
    if (ControlWithdrawn()) return;
    // A duration of 0 would divide by zero; such a button is always ready.
    if (CooldownDuration > 0.0f && _cooldownTimer / CooldownDuration < 1.0f) return;
    // The button stays enabled while it is held, so that its release still gets through;
    // OnButtonUp then switches it off if the cool-down is running.
    SetButtonUsable(true);
    _pressed = true;
    _cooldownTimer = 0.0f;
    UpdatePoint(0.0f);
}

void ButtonCooldown::OnButtonUp() {
    if (!_pressed) return;
    if (CoolingDown()) SetButtonUsable(false);
    _pressed = false;
}

void ButtonCooldown::UpdatePoint(float currentPoint) {
    if (CooldownDuration <= 0.0f) {
        // Nothing to wait for, with or without an image to show it.
        if (CooldownImage) CooldownImage->SetFillAmount(1.0f);
        SetButtonUsable(true);
        return;
    }
    if (!CooldownImage) return;
    // With a duration of 4 and a timer at 1, the fill is 0.25. The clamp catches the last frame,
    // where the timer runs past the duration.
    const float fill = eng::Mathf::Clamp01(currentPoint / CooldownDuration);
    CooldownImage->SetFillAmount(fill);
    if (fill >= 1.0f) SetButtonUsable(true);
}

// Calling it again is harmless: a held tracker ends it early, so the listener is not added twice.
void ButtonCooldown::Subscribe() {
    if (_tracker) return;
    CharacterManager* characters = CharacterManager::TryGetInstance();
    Character* knight = characters ? characters->Player() : nullptr;
    AttackTracker* tracker = knight ? knight->gameObject().GetComponent<AttackTracker>() : nullptr;
    if (!tracker) return;
    tracker->OnAttackInUse.Add(this, &ButtonCooldown::Cooldown);
    _tracker = tracker;
}

void ButtonCooldown::Unsubscribe() {
    if (AttackTracker* tracker = _tracker.get()) tracker->OnAttackInUse.Remove(this, &ButtonCooldown::Cooldown);
    _tracker.reset();
}

void ButtonCooldown::SetButtonUsable(bool usable) {
    if (ButtonUI) ButtonUI->SetEnabled(usable);
}

void ButtonCooldown::Reflect(eng::TypeBuilder<ButtonCooldown>& t) {
    t.Field("AttackHash", &ButtonCooldown::AttackHash)
        .Field("ButtonUI", &ButtonCooldown::ButtonUI)
        .Field("CooldownImage", &ButtonCooldown::CooldownImage)
        .Field("CooldownDuration", &ButtonCooldown::CooldownDuration)
        .Method("PressButton", &ButtonCooldown::PressButton)
        .Method("OnButtonUp", &ButtonCooldown::OnButtonUp)
        .Method("Cooldown", &ButtonCooldown::Cooldown);
}

ENG_REGISTER(ButtonCooldown, eng::Behaviour)

}  // namespace game
