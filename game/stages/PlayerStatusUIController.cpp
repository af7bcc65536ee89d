/*
 * Shows a health change at two speeds: the main slider takes the new fraction at once, while the
 * shadow slider and the text are tweened to it after a delay. _lastHP carries the number from
 * which the next text count starts.
 */
#include "game/stages/PlayerStatusUIController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/Tweening.h"

namespace game {

void PlayerStatusUIController::UpdateHP(int currentHealth, int maxHealth) {
    if (!HPBarSlider || !HPShadowSlider || maxHealth <= 0) return;
    // With no number shown yet, the first count starts from full health.
    if (_lastHP < 0) _lastHP = maxHealth;
    // Health 700 of 1000 gives 0.7. The clamp holds the bars within 0 to 1, while the text counts
    // to the unclamped value.
    const float target = eng::Mathf::Clamp01(static_cast<float>(currentHealth) / static_cast<float>(maxHealth));
    HPBarSlider->SetValue(target);
    // The bar's own event may have run anything, this component's end included.
    if (!HPShadowSlider) return;

    eng::tween::KillTarget(&HPShadowSlider->gameObject());
    TweenSlider(*HPShadowSlider, target, kBarTween).SetDelay(kTrailDelay);

    if (!HPIndicator) {
        // Without a text there is no count whose end could store the value.
        _lastHP = currentHealth;
        return;
    }
    eng::tween::KillTarget(HPIndicator.get());
    // The callbacks run in later frames, when the text or this component may be gone, so they hold
    // Refs and test them first.
    eng::Ref<eng::Text> label = HPIndicator;
    eng::Ref<PlayerStatusUIController> self(this);
    const std::string suffix = " / " + std::to_string(maxHealth);
    eng::tween::Value(static_cast<float>(_lastHP), static_cast<float>(currentHealth), kBarTween,
                      [label, suffix](float v) {
                          if (label) label->SetText(std::to_string(static_cast<int>(v)) + suffix);
                      })
        .SetDelay(kTrailDelay)
        .SetTarget(HPIndicator.get())
        .OnComplete([self, currentHealth] {
            if (self) self->_lastHP = currentHealth;
        });
}

void PlayerStatusUIController::Reflect(eng::TypeBuilder<PlayerStatusUIController>& t) {
    t.Field("HPShadowSlider", &PlayerStatusUIController::HPShadowSlider)
        .Field("HPIndicator", &PlayerStatusUIController::HPIndicator);
}

ENG_REGISTER(PlayerStatusUIController, StatusUIController)

}  // namespace game
