/*
 * Holds a value within a range and mirrors it in the anchors of a fill and a handle rectangle.
 * Setters for the value, the bounds and whole-number mode all end in Set(), which clamps, stores,
 * redraws and then notifies. UpdateVisuals() works from the normalized value, so it depends on the
 * bounds as much as on the value itself.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Slider::SetDirection(Direction d) {
    if (d == direction_) return;
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetMinValue(float v) {
    if (v == minValue_) return;
    minValue_ = v;
    Set(value_, true);
    // Set() returns early when the value still fits, yet its place in the range has moved: 5 sits
    // at 0.5 in 0..10 but at 0 in 5..10.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (v == maxValue_) return;
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    if (v == wholeNumbers_) return;
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::ClampValue(float input) const {
    float v = Mathf::Clamp(input, minValue_, maxValue_);
    if (wholeNumbers_) v = Mathf::Round(v);
    return v;
}

void Slider::Set(float input, bool sendCallback) {
    if (std::isnan(input)) return;
    const float v = ClampValue(input);
    if (v == value_) return;
    // Stored before the listeners run, so one that sets the same value again stops there.
    value_ = v;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(v);
}

float Slider::normalizedValue() const {
    // Nearly equal bounds count as equal too, so no ratio is taken over a vanishing range.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::UpdateVisuals() {
    const int axis = (direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft) ? 0 : 1;
    const bool reverse = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get(); fill && fill->parentRect()) {
        Vector2 amin(0.0f, 0.0f), amax(1.0f, 1.0f);
        Image* image = fill->gameObject().GetComponent<Image>();
        // A filled image shows the amount itself, so its rectangle keeps the full 0..1 anchors;
        // other fills are resized through them.
        if (image && image->type() == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else if (reverse) {
            // The fill grows from the far end: at 0.3 it spans 0.7 to 1.
            amin[axis] = 1.0f - n;
        } else {
            amax[axis] = n;
        }
        fill->SetAnchorMin(amin);
        fill->SetAnchorMax(amax);
    }
    if (RectTransform* handle = handleRect.get(); handle && handle->parentRect()) {
        Vector2 amin(0.0f, 0.0f), amax(1.0f, 1.0f);
        // Both anchors meet at one point on the sliding axis and stay stretched over the parent on
        // the other.
        amin[axis] = amax[axis] = reverse ? 1.0f - n : n;
        handle->SetAnchorMin(amin);
        handle->SetAnchorMax(amax);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    Set(value_, false);
    // Needed even after Set(), which skips the redraw when the stored value was already valid.
    UpdateVisuals();
}

void Slider::Reflect(TypeBuilder<Slider>& t) {
    // Stored as authored; enabling clamps without notifying.
    t.Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction_)
        .Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("value", &Slider::value_)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

ENG_REGISTER(Slider, Selectable)

}  // namespace eng
