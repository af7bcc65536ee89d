#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class AttackTracker;

// A skill button's cool-down: after the knight's matching attack (or a press that goes
// through) the button is unusable until its image has filled again over CooldownDuration.
// A duration of 0 or less leaves the button ready at once.
class ButtonCooldown : public eng::Behaviour {
public:
    int AttackHash = 0;
    // The joystick component that turns the button into a named input; enabled = usable.
    eng::Ref<eng::Behaviour> ButtonUI;
    eng::Ref<eng::Image> CooldownImage;  // fill 0..1
    float CooldownDuration = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Cooldown(int hash);
    void PressButton();
    void OnButtonUp();
    virtual void UpdatePoint(float currentPoint);

    bool CoolingDown() const { return _cooldownTimer < CooldownDuration; }

    static void Reflect(eng::TypeBuilder<ButtonCooldown>& t);

private:
    // The knight may arrive after the HUD is enabled: until then this is tried each frame.
    void Subscribe();
    void Unsubscribe();
    void SetButtonUsable(bool usable);

    float _cooldownTimer = 0.0f;
    bool _pressed = false;
    eng::Ref<AttackTracker> _tracker;
};

}  // namespace game
