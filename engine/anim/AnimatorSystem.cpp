/*
 * Advances the registered animators by one frame's time, scaled or unscaled as each one's update
 * mode asks.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace eng {

void AnimatorSystem::Add(Animator& animator) { animators_.Add(animator); }

void AnimatorSystem::Remove(Animator& animator) { animators_.Remove(animator); }

void AnimatorSystem::OnAfterUpdate() {
    // Handlers of events may enable, disable or create animators.
    const float scaled = Time::deltaTime();
    // Both deltas are read once before the loop, so a handler that changes time can't give later
    // animators a different step.
    const float unscaled = Time::unscaledDeltaTime();
    animators_.ForEach([&](Animator& a) {
        if (!a.isActiveAndEnabled()) return;
        a.Advance(a.updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
    });
}

}  // namespace eng
