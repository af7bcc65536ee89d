#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace eng {

void AnimatorSystem::Add(Animator& animator) {
    for (const auto& a : animators_) {
        if (a.get() == &animator) return;
    }
    animators_.emplace_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(),
                                    [&](const Ref<Animator>& a) { return !a || a.get() == &animator; }),
                     animators_.end());
}

void AnimatorSystem::OnAfterUpdate() {
    // Handlers of events may enable, disable or create animators: walk a copy.
    const std::vector<Ref<Animator>> snapshot = animators_;
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    for (const auto& ref : snapshot) {
        Animator* a = ref.get();
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
    }
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& a) { return !a; }),
                     animators_.end());
}

}  // namespace eng
