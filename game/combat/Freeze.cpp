/*
 * Holds a fighter still by switching off its control, animator and speed, and brings them back at
 * the end. ApplyEffect notes whether control was on, Update runs the base step and then counts a
 * player's trigger inputs, and enough of them call OnFinish, which does the restoring before the
 * base finish.
 */
#include "game/combat/Freeze.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/audio_ui/GameplayAudioManager.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/characters/InputManager.h"
#include "game/stages/CameraController.h"

namespace game {

namespace {
void PlayGameplaySound(const char* name) {
    if (GameplayAudioManager* audio = GameplayAudioManager::TryGetInstance()) audio->PlaySound(name);
}
eng::Animator* OwnerAnimator(Character& owner) {
    if (eng::Animator* animator = owner.CharacterAnimator.get()) return animator;
    return owner.GetComponent<eng::Animator>();
}
}  // namespace

void Freeze::Awake() {
    StatusEffect::Awake();
    StatusType = StatusEffectType::Freeze;
    _oneTimeEffect = true;
}

void Freeze::ApplyEffect() {
    PlayGameplaySound("Freeze");
    if (CharacterControllerBase* controller = OwnerController()) {
        _controlWasPermited = controller->ControlPermited;
        controller->ControlPermited = false;
    } else {
        // With no controller nothing was taken, and a value left from an earlier use must not make
        // OnFinish grant control.
        _controlWasPermited = false;
    }
    if (eng::Animator* animator = OwnerAnimator(*_statusOwner)) animator->SetEnabled(false);
    float& speed = _statusOwner->CurrentCharacterStatus.Speed;
    _characterSpeed = speed;
    speed = 0.0f;
    _currentStruggleAmount = 0;
}

void Freeze::Update() {
    StatusEffect::Update();
    // Tested after the base step, which may have finished the effect in this same frame; a tap
    // must not finish it twice.
    if (!_statusOwner || _hasFinished || !OwnerIsPlayer()) return;
    InputManager* input = InputManager::TryGetInstance();
    if (!input || input->CurrentInput() != InputManager::InputType::TriggerInput) return;
    ++_currentStruggleAmount;
    PlayGameplaySound("Breaking Ice");
    if (CameraController* camera = CameraController::TryGetInstance()) camera->Shake(ScreenShakeParameters);
    // With the default of 3, the third counted input breaks the ice.
    if (_currentStruggleAmount >= StruggleAmount) OnFinish();
}

void Freeze::OnFinish() {
    // An effect that ends before it was applied has changed nothing, so there is nothing to undo.
    if (_hasApplied && _statusOwner) {
        // The speed is worked out from the effects on the owner now, which may have changed during
        // the freeze. A factored speed of 4 becomes 0 under Bind and -4 under Confuse.
        float speed = FactoredNormalSpeed();
        if (OwnerHasEffect(StatusEffectType::Bind)) speed *= 0.0f;
        if (OwnerHasEffect(StatusEffectType::Confuse)) speed = -speed;
        _statusOwner->CurrentCharacterStatus.Speed = speed;
        if (eng::Animator* animator = OwnerAnimator(*_statusOwner)) animator->SetEnabled(true);
        if (CharacterControllerBase* controller = OwnerController(); controller && _controlWasPermited) {
            controller->ControlPermited = true;
        }
        PlayGameplaySound("Freeze Break");
    }
    StatusEffect::OnFinish();
}

void Freeze::Reflect(eng::TypeBuilder<Freeze>& t) {
    t.Field("StruggleAmount", &Freeze::StruggleAmount).Field("ScreenShakeParameters", &Freeze::ScreenShakeParameters);
}

ENG_REGISTER(Freeze, StatusEffect)

}  // namespace game
