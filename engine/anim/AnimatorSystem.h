#pragma once
#include <vector>

#include "engine/core/RefList.h"
#include "engine/core/RuntimeSystem.h"

namespace eng {

class Animator;

// Steps every enabled animator on an active object once per frame, after Update,
// routines and invokes and before tweens, in the order they were enabled.
class AnimatorSystem : public RuntimeSystem {
public:
    static constexpr int kOrder = 100;
    int Order() const override { return kOrder; }
    void OnAfterUpdate() override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    int count() const { return static_cast<int>(animators_.size()); }

private:
    RefList<Animator> animators_;
};

}  // namespace eng
