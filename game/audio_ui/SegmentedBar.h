#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Slider.h"

namespace game {

// A bar drawn as separate segments, driven by the slider on the same object: a value from
// 0 to 1 shows the segments from floor(value x 100 / (100 div count)) on. Segment objects
// are touched only when that number changes, and only those whose state differs.
class SegmentedBar : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::GameObject>> SegmentList;

    void Awake() override;
    // Bound to the slider's value change.
    void UpdateBar(float newValue);
    // Developer routine (nothing starts it): swings the slider up and down in 0.1 steps.
    eng::Routine Test();

    int currentVisibleSegment() const { return _currentVisibleSegment; }
    float currentValue() const { return _currentValue; }

    static void Reflect(eng::TypeBuilder<SegmentedBar>& b);

private:
    // 1 to 100 segments.
    bool HasUsableCount() const;
    int FirstShownSegment(float value) const;

    eng::Ref<eng::Slider> _barSlider;
    float _currentValue = 0.0f;
    int _segmentCount = 0;
    int _currentVisibleSegment = -1;
};

}  // namespace game
