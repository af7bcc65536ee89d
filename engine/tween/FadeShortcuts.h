#pragma once
#include "engine/core/Color.h"
#include "engine/tween/Tween.h"

namespace eng {
class CanvasGroup;
class Graphic;
class SpriteRenderer;

namespace tween {

// Fades and colour tweens on what the game draws; each takes its object as target, so a
// destroyed graphic drops its tween silently.
Tween& Fade(Graphic& g, float endAlpha, float duration);
Tween& Fade(CanvasGroup& group, float endAlpha, float duration);
Tween& Fade(SpriteRenderer& r, float endAlpha, float duration);
Tween& ColorTo(Graphic& g, const Color& end, float duration);
Tween& ColorTo(SpriteRenderer& r, const Color& end, float duration);

}  // namespace tween
}  // namespace eng
