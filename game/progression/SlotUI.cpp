/*
 * Passes timer values, the lock state and the blackout on to the overlay's widgets, each of which
 * may be unset and is then skipped. Only the blackout runs over time, which is why OnDisable has a
 * tween to end.
 */
#include "game/progression/SlotUI.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/FadeShortcuts.h"
#include "engine/tween/Tweening.h"

namespace game {

void SlotUI::OnDisable() {
    if (BlackoutImage) eng::tween::KillTarget(&BlackoutImage->gameObject());
}

void SlotUI::LockSlot(bool lockSlot) {
    if (LockImage) LockImage->gameObject().SetActive(lockSlot);
}

void SlotUI::UpdateCooldownTimerUI(int time) {
    if (CooldownTimerText) CooldownTimerText->UpdateCount(time);
}

void SlotUI::UpdateEffectTimerUI(int time) {
    if (InEffectTimerText) InEffectTimerText->UpdateCount(time);
}

void SlotUI::Blackout(bool blackout, float fade) {
    if (!BlackoutImage) return;
    // A clearing fade ends by disabling the image; left running, it would switch off a blackout
    // started after it.
    eng::tween::KillTarget(&BlackoutImage->gameObject());
    eng::Image& image = *BlackoutImage;
    if (blackout) {
        // A disabled image draws nothing, so it is enabled before the fade to 0.5 starts.
        image.SetEnabled(true);
        _blackoutTweenId = eng::tween::Fade(image, 0.5f, fade).id();
        return;
    }
    // The fade may outlive the image, so its callback keeps a Ref and tests it.
    eng::Ref<eng::Image> held = BlackoutImage;
    _blackoutTweenId = eng::tween::Fade(image, 0.0f, fade)
                           .OnComplete([held] {
                               if (held) held->SetEnabled(false);
                           })
                           .id();
}

void SlotUI::Reflect(eng::TypeBuilder<SlotUI>& t) {
    t.Field("CooldownTimerText", &SlotUI::CooldownTimerText)
        .Field("InEffectTimerText", &SlotUI::InEffectTimerText)
        .Field("BlackoutImage", &SlotUI::BlackoutImage)
        .Field("LockImage", &SlotUI::LockImage)
        .Method("LockSlot", &SlotUI::LockSlot)
        .Method("UpdateCooldownTimerUI", &SlotUI::UpdateCooldownTimerUI)
        .Method("UpdateEffectTimerUI", &SlotUI::UpdateEffectTimerUI);
}

ENG_REGISTER(SlotUI, eng::Behaviour)

}  // namespace game
