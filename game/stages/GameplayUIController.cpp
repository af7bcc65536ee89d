#include "game/stages/GameplayUIController.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void GameplayUIController::Reflect(eng::TypeBuilder<GameplayUIController>& t) {
    t.Field("PlayerHPBarSlider", &GameplayUIController::PlayerHPBarSlider)
        .Field("PlayerHPIndicator", &GameplayUIController::PlayerHPIndicator)
        .Field("PlayerHPShadowSlider", &GameplayUIController::PlayerHPShadowSlider)
        .Field("PlayerEnergyBarSlider", &GameplayUIController::PlayerEnergyBarSlider)
        .Field("PlayerDashPointSlider", &GameplayUIController::PlayerDashPointSlider)
        .Field("PlayerStatusEffectHolder", &GameplayUIController::PlayerStatusEffectHolder)
        .Field("BossCanvas", &GameplayUIController::BossCanvas);
}

ENG_REGISTER(GameplayUIController, eng::Behaviour)

}  // namespace game
