#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/stages/StatusUIController.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The knight's bars on the HUD: the health bar jumps, the shadow bar behind it and the
// "current / max" text follow half a second later and count over 0.4 s.
class PlayerStatusUIController : public StatusUIController {
public:
    static constexpr float kTrailDelay = 0.5f;

    eng::Ref<eng::Slider> HPShadowSlider;
    eng::Ref<eng::Text> HPIndicator;

    // Needs both sliders and a maximum above 0; the text is optional.
    void UpdateHP(int currentHealth, int maxHealth) override;

    int LastHP() const { return _lastHP; }

    static void Reflect(eng::TypeBuilder<PlayerStatusUIController>& t);

private:
    int _lastHP = -1;  // what the text showed last; -1 before the first update
};

}  // namespace game
