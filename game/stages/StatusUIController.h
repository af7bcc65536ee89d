#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/stages/StatusEffectUIHolder.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A fighter's bars on its body object. Each update does nothing without its widget or
// with a maximum of 0 or less. The status icon row comes with the battle HUD.
class StatusUIController : public eng::Behaviour {
public:
    eng::Ref<eng::Slider> HPBarSlider;      // value 0..1
    eng::Ref<eng::Slider> EnergyBarSlider;  // value 0..1
    eng::Ref<eng::Image> DashPointSlider;   // shown by its fill amount
    eng::Ref<eng::Image> HPIndicator;
    eng::Ref<eng::Slider> HPShadowSlider;
    eng::Ref<StatusEffectUIHolder> StatusEffectHolder;

    // Tweens the bar to current/max over 0.4 s.
    virtual void UpdateHP(int currentHealth, int maxHealth);
    virtual void UpdateEnergy(int currentEnergy, int maxEnergy);
    virtual void UpdateDashPoint(float currentDashPoint, float MaxDashPoint);

    void OnDisable() override;

    static void Reflect(eng::TypeBuilder<StatusUIController>& t);
};

}  // namespace game
