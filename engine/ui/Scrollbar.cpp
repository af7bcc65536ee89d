/*
 * Keeps a raw position and a handle size, and turns them into anchors for the handle rectangle
 * inside its parent. The position setters go through Set, which clamps, compares what value()
 * reports before and after, moves the handle and only then notifies. Steps are applied on reading,
 * so the raw position stays unrounded underneath.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Scrollbar::SetDirection(Direction d) {
    if (d == direction_) return;
    direction_ = d;
    UpdateVisuals();
}

float Scrollbar::value() const {
    float v = value_;
    if (numberOfSteps_ > 1) {
        // Five steps leave four intervals: a raw 0.3 gives 1.2, rounds to 1 and reads as 0.25.
        const float steps = static_cast<float>(numberOfSteps_ - 1);
        v = Mathf::Round(v * steps) / steps;
    }
    return v;
}

void Scrollbar::Set(float input, bool sendCallback) {
    if (std::isnan(input)) return;
    const float before = value();
    value_ = Mathf::Clamp01(input);
    // A move within one step counts as no change, though the raw position is already stored.
    if (value() == before) return;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(value());
}

void Scrollbar::SetSize(float v) {
    if (std::isnan(v)) return;
    const float s = Mathf::Clamp01(v);
    if (s == size_) return;
    size_ = s;
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int n) {
    if (n == numberOfSteps_) return;
    numberOfSteps_ = n;
    Set(value_, true);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.get();
    if (!handle || !handle->parentRect()) return;
    const int axis = (direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft) ? 0 : 1;
    const bool reverse = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    Vector2 amin(0.0f, 0.0f), amax(1.0f, 1.0f);
    // The handle travels only over what its size leaves free: size 0.2 at value 0.5 gives 0.4, so
    // it spans 0.4 to 0.6.
    const float movement = Mathf::Clamp01(value()) * (1.0f - size_);
    if (reverse) {
        amin[axis] = 1.0f - movement - size_;
        amax[axis] = 1.0f - movement;
    } else {
        amin[axis] = movement;
        amax[axis] = movement + size_;
    }
    handle->SetAnchorMin(amin);
    handle->SetAnchorMax(amax);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    // Reflection binds the members directly, past the setters, so both are brought into range here
    // without notifying.
    value_ = Mathf::Clamp01(value_);
    size_ = Mathf::Clamp01(size_);
    UpdateVisuals();
}

void Scrollbar::Reflect(TypeBuilder<Scrollbar>& t) {
    t.Field("handleRect", &Scrollbar::handleRect)
        .Field("direction", &Scrollbar::direction_)
        .Field("value", &Scrollbar::value_)
        .Field("size", &Scrollbar::size_)
        .Field("numberOfSteps", &Scrollbar::numberOfSteps_)
        .Field("onValueChanged", &Scrollbar::onValueChanged)
        .Method("SetValue", &Scrollbar::SetValue);
}

ENG_REGISTER(Scrollbar, Selectable)

}  // namespace eng
