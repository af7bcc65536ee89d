#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/audio_ui/CounterUIText.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The soul-essence reel's overlay: its two countdowns, the cool-down blackout and the lock.
class SlotUI : public eng::Behaviour {
public:
    eng::Ref<CounterUIText> CooldownTimerText;
    eng::Ref<CounterUIText> InEffectTimerText;
    eng::Ref<eng::Image> BlackoutImage;
    eng::Ref<eng::Image> LockImage;

    void OnDisable() override;

    void LockSlot(bool lockSlot);
    void UpdateCooldownTimerUI(int time);
    void UpdateEffectTimerUI(int time);
    // Darkens the reel to half alpha over fade seconds, or clears it and hides the image.
    void Blackout(bool blackout, float fade);

    static void Reflect(eng::TypeBuilder<SlotUI>& t);

private:
    int _blackoutTweenId = 0;
};

}  // namespace game
