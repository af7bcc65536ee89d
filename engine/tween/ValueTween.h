#pragma once
#include <functional>
#include <utility>

#include "engine/tween/Tween.h"

namespace eng {

// A tween of one value read and written through a getter and a setter.
// T needs +, - and * float: float, Vector2, Vector3, Color.
template <class T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    // Runs when the tween starts, after the start value is read and a relative end
    // resolved: may adjust both ends (shortest-way rotations).
    using StartHook = std::function<void(T& start, T& end)>;

    ValueTween(Getter getter, Setter setter, T end, float duration)
        : Tween(duration), setter_(std::move(setter)), end_(end), getter_(std::move(getter)) {}

    void SetStartHook(StartHook hook) { hook_ = std::move(hook); }
    // Valid once the tween has started.
    T startValue() const { return start_; }
    T endValue() const { return end_; }

protected:
    void CaptureStart() override {
        start_ = getter_ ? getter_() : T{};
        if (relative()) end_ = start_ + end_;
        if (hook_) hook_(start_, end_);
    }
    void ApplyEased(float eased) override {
        if (setter_) setter_(start_ + (end_ - start_) * eased);
    }

private:
    // The setter and the ends are used every frame: first.
    Setter setter_;
    T start_{};
    T end_;
    Getter getter_;
    StartHook hook_;
};

}  // namespace eng
