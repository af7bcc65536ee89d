#pragma once
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace eng {

template <class T>
class TypeBuilder;
class Image;
class RectTransform;

// A value between minValue and maxValue (whole numbers when wholeNumbers, rounded
// half to even). onValueChanged fires with the new value on every change, from code
// as from the user, and not when a set leaves the value as it was; a listener may set
// the value again (it nests, and stops once a set changes nothing). The fill and
// handle rectangles follow the value.
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);
    EventList<float> onValueChanged;

    float minValue() const { return minValue_; }
    // Re-clamps the value (which may notify).
    void SetMinValue(float v);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);

    float value() const { return value_; }
    // Clamped (and rounded); a NaN is ignored.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // 0..1 between min and max; 0 when they are equal.
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    void OnEnable() override;

    static void Reflect(TypeBuilder<Slider>& t);

protected:
    virtual void Set(float input, bool sendCallback);
    float ClampValue(float input) const;
    void UpdateVisuals();

private:
    Direction direction_ = Direction::LeftToRight;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace eng
