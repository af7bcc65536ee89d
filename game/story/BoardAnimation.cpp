/*
 * Plays the two halves of a board's opening or closing one after the other by giving the second
 * tween a delay of one step. Open first sets the starting alpha and scale, so it does not depend
 * on how the last close ended.
 */
#include "game/story/BoardAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Easing.h"
#include "engine/tween/FadeShortcuts.h"
#include "engine/tween/Tweening.h"

namespace game {

void BoardAnimation::Open(eng::Canvas* canvas, eng::Image* background, eng::RectTransform* panel) {
    if (canvas) canvas->SetEnabled(true);
    if (background) {
        eng::Color c = background->color();
        c.a = 0.0f;
        background->SetColor(c);
        background->gameObject().SetActive(true);
        eng::tween::Fade(*background, 1.0f, kStep);
    }
    if (panel) {
        eng::Transform& t = panel->transform();
        t.SetLocalScale({1.0f, 0.0f, 1.0f});
        // The delay matches the background's fade: the panel starts at 0.2 s and is fully unrolled
        // at 0.4 s.
        eng::tween::ScaleY(t, 1.0f, kStep).SetDelay(kStep).SetEase(eng::Ease::InExpo);
    }
}

void BoardAnimation::Close(const eng::Ref<eng::Object>& owner, const eng::Ref<eng::Canvas>& canvas,
                           const eng::Ref<eng::Image>& background, eng::RectTransform* panel) {
    if (panel) eng::tween::ScaleY(panel->transform(), 0.0f, kStep).SetEase(eng::Ease::InExpo);
    // With no background there is no fade whose completion could switch the canvas off, so it goes
    // off at once.
    if (!background) {
        if (canvas) canvas->SetEnabled(false);
        return;
    }
    // The fade waits for the panel to roll up and completes at 0.4 s. References are captured by
    // value because the callback runs long after this call has returned.
    eng::tween::Fade(*background, 0.0f, kStep).SetDelay(kStep).OnComplete([owner, canvas, background] {
        if (!owner) return;
        if (canvas) canvas->SetEnabled(false);
        if (eng::Image* b = background.get()) {
            b->gameObject().SetActive(false);
            eng::Color c = b->color();
            c.a = 1.0f;
            b->SetColor(c);
        }
    });
}

}  // namespace game
