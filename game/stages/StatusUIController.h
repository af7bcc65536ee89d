#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/stages/StatusEffectUIHolder.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A fighter's bars on its body object. Each update does nothing without its widget or
// with a maximum of 0 or less; shares are kept within 0..1.
class StatusUIController : public eng::Behaviour {
public:
    eng::Ref<eng::Slider> HPBarSlider;      // value 0..1
    eng::Ref<eng::Slider> EnergyBarSlider;  // value 0..1
    eng::Ref<eng::Image> DashPointSlider;   // shown by its fill amount
    eng::Ref<StatusEffectUIHolder> StatusEffectHolder;

    // Tweens the bar to current/max over 0.4 s.
    virtual void UpdateHP(int currentHealth, int maxHealth);
    virtual void UpdateEnergy(int currentEnergy, int maxEnergy);
    virtual void UpdateDashPoint(float currentDashPoint, float MaxDashPoint);

    void OnDisable() override;

    static void Reflect(eng::TypeBuilder<StatusUIController>& t);

protected:
    static constexpr float kBarTween = 0.4f;

    // Moves the slider's value from where it stands to target; the tween belongs to the
    // slider's object, so killing that object's tweens stops it.
    static eng::Tween& TweenSlider(eng::Slider& slider, float target, float duration);
};

}  // namespace game
