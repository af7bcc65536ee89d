/*
 * Builds alpha and colour tweens from a getter, a setter and an end value, and hands them to To,
 * which returns the tween for chaining. The getters and setters outlive these calls, so they hold
 * handles or come from the sprite renderer itself. Each tween also gets its object as target,
 * which lets the tween system drop it once that object is gone.
 */
#include "engine/tween/FadeShortcuts.h"

#include "engine/anim/SpriteRenderer.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FadeTargets.h"
#include "engine/ui/Graphic.h"

namespace eng::tween {

namespace {
// Getters and setters hold handles: after the object dies they read 0 and write nothing.
template <class T>
std::function<float()> AlphaOf(Ref<T> ref) {
    return [ref]() -> float { return ref ? FadeTargets::GetAlpha(*ref.get()) : 0.0f; };
}
template <class T>
std::function<void(float)> SetAlphaOf(Ref<T> ref) {
    // The handle is captured by value and tested on each write, because the object may die between
    // two steps.
    return [ref](float a) {
        if (ref) FadeTargets::SetAlpha(*ref.get(), a);
    };
}
}  // namespace

Tween& Fade(Graphic& g, float endAlpha, float duration) {
    Ref<Graphic> ref(&g);
    return To<float>(AlphaOf(ref), SetAlphaOf(ref), endAlpha, duration).SetTarget(&g);
}

Tween& Fade(CanvasGroup& group, float endAlpha, float duration) {
    Ref<CanvasGroup> ref(&group);
    return To<float>(AlphaOf(ref), SetAlphaOf(ref), endAlpha, duration).SetTarget(&group);
}

Tween& Fade(SpriteRenderer& r, float endAlpha, float duration) {
    return To<float>(r.AlphaGetter(), r.AlphaSetter(), endAlpha, duration).SetTarget(&r);
}

Tween& ColorTo(Graphic& g, const Color& end, float duration) {
    Ref<Graphic> ref(&g);
    // The colour is tweened as a whole, alpha included, so a Fade running on the same graphic
    // would write the same alpha.
    return To<Color>([ref]() -> Color { return ref ? FadeTargets::GetColor(*ref.get()) : Color::clear(); },
                     [ref](Color c) {
                         if (ref) FadeTargets::SetColor(*ref.get(), c);
                     },
                     end, duration)
        .SetTarget(&g);
}

Tween& ColorTo(SpriteRenderer& r, const Color& end, float duration) {
    auto set = r.ColorSetter();
    return To<Color>(r.ColorGetter(), [set](Color c) { set(c); }, end, duration).SetTarget(&r);
}

}  // namespace eng::tween
