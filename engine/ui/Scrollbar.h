#pragma once
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace eng {

template <class T>
class TypeBuilder;
class RectTransform;

// A scroll position 0..1 (in numberOfSteps steps when above 1) and the handle's
// size 0..1. onValueChanged fires when the (stepped) value changes.
class Scrollbar : public Selectable {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Ref<RectTransform> handleRect;
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);
    EventList<float> onValueChanged;

    // Stepped when numberOfSteps > 1.
    float value() const;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void SetSize(float v);
    int numberOfSteps() const { return numberOfSteps_; }
    void SetNumberOfSteps(int n);

    void OnEnable() override;

    static void Reflect(TypeBuilder<Scrollbar>& t);

protected:
    virtual void Set(float input, bool sendCallback);
    void UpdateVisuals();

private:
    Direction direction_ = Direction::LeftToRight;
    float value_ = 0.0f;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
};

}  // namespace eng
