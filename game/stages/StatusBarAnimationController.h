#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Reacts to a bar's value changes (bound to the slider's value-changed event): a shake on
// loss, a critical state at or under a share of the bar, and a state when the bar is full.
class StatusBarAnimationController : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> StatusBarAnimator;
    eng::Ref<eng::Slider> SliderReference;
    std::string AnimationStateName;
    float CriticalShowThreshold = 0.3f;

    void Awake() override;

    void ShakeStatusBar(float val);
    // The knight's health bar: red screen, low-health sound and music, portrait, and the
    // emergency heal when that consumable is in use.
    void CriticalEffect(float val);
    // Only the bar's animation and the flag.
    void CriticalEffectHPMask(float val);
    void OnEnergyBarChange(float val);

    bool IsCritical() const { return _isCritical; }

    static void Reflect(eng::TypeBuilder<StatusBarAnimationController>& t);

private:
    float Limit() const;
    void UpdateCritical(float val, bool effects);
    void Play(const std::string& state);

    float _oldVal = 0.0f;
    float _maxVal = 0.0f;
    bool _isCritical = false;
    bool _healing = false;  // the heal moves the bar, which calls back in
};

}  // namespace game
