/*
 * Turns current and maximum stats into bar shares. Health glides to its share through a tween,
 * while energy and dash points are written at once. The health tween is tagged with the slider's
 * game object, and through that tag both the next health update and disabling this component stop
 * it.
 */
#include "game/stages/StatusUIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/Tweening.h"

namespace game {

void StatusUIController::UpdateHP(int currentHealth, int maxHealth) {
    if (!HPBarSlider || maxHealth <= 0) return;
    // Without the casts 30 of 120 would divide as integers to 0; as floats it gives 0.25. Negative
    // health ends at 0.
    const float target = eng::Mathf::Clamp01(static_cast<float>(currentHealth) / static_cast<float>(maxHealth));
    // The running tween goes first, or two tweens would write the same slider. The new one starts
    // from wherever the bar had got to.
    eng::tween::KillTarget(&HPBarSlider->gameObject());
    TweenSlider(*HPBarSlider, target, kBarTween);
}

eng::Tween& StatusUIController::TweenSlider(eng::Slider& slider, float target, float duration) {
    eng::Ref<eng::Slider> ref(&slider);
    // Both callbacks test the Ref, since the slider may be destroyed before the tween ends.
    return eng::tween::To([ref] { return ref ? ref->value() : 0.0f; },
                          [ref](float v) {
                              if (ref) ref->SetValue(v);
                          },
                          target, duration)
        .SetTarget(&slider.gameObject());
}

void StatusUIController::UpdateEnergy(int currentEnergy, int maxEnergy) {
    if (!EnergyBarSlider || maxEnergy <= 0) return;
    EnergyBarSlider->SetValue(
        eng::Mathf::Clamp01(static_cast<float>(currentEnergy) / static_cast<float>(maxEnergy)));
}

void StatusUIController::UpdateDashPoint(float currentDashPoint, float MaxDashPoint) {
    if (!DashPointSlider || MaxDashPoint <= 0.0f) return;
    DashPointSlider->SetFillAmount(eng::Mathf::Clamp01(currentDashPoint / MaxDashPoint));
}

void StatusUIController::OnDisable() {
    if (HPBarSlider) eng::tween::KillTarget(&HPBarSlider->gameObject());
}

void StatusUIController::Reflect(eng::TypeBuilder<StatusUIController>& t) {
    t.Field("HPBarSlider", &StatusUIController::HPBarSlider)
        .Field("EnergyBarSlider", &StatusUIController::EnergyBarSlider)
        .Field("DashPointSlider", &StatusUIController::DashPointSlider)
        .Field("StatusEffectHolder", &StatusUIController::StatusEffectHolder);
}

ENG_REGISTER(StatusUIController, eng::Behaviour)

}  // namespace game
