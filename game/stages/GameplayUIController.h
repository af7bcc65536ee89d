#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/core/Singleton.h"
#include "game/stages/StatusEffectUIHolder.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The battle HUD. For now the knight's widgets the stage run wires to the knight's bars and
// the boss canvas it hides on an area change; the pause menu and the rest come with the HUD.
class GameplayUIController : public Singleton<GameplayUIController> {
public:
    eng::Ref<eng::Slider> PlayerHPBarSlider;
    eng::Ref<eng::Image> PlayerHPIndicator;
    eng::Ref<eng::Slider> PlayerHPShadowSlider;
    eng::Ref<eng::Slider> PlayerEnergyBarSlider;
    eng::Ref<eng::Image> PlayerDashPointSlider;
    eng::Ref<StatusEffectUIHolder> PlayerStatusEffectHolder;
    eng::Ref<eng::Canvas> BossCanvas;

    static void Reflect(eng::TypeBuilder<GameplayUIController>& t);
};

}  // namespace game
