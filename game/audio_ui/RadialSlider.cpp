/*
 * Turns a value from 0 to 1 into a fill amount on the Image that Awake looks up.
 */
#include "game/audio_ui/RadialSlider.h"

#include "engine/core/GameObject.h"

namespace game {

void RadialSlider::Awake() { _sliderImage = GetComponent<eng::Image>(); }

void RadialSlider::UpdateValue(float val) {
    // The negated comparison also refuses limits that are NaN.
    if (!(MinValue < MaxValue) || !_sliderImage) return;
    // With MinValue 0.25 and MaxValue 0.75, val 0.2 gives 0.25 + 0.5 x 0.2 = 0.35.
    _sliderImage->SetFillAmount(MinValue + (MaxValue - MinValue) * val);
}

void RadialSlider::Reflect(eng::TypeBuilder<RadialSlider>& b) {
    b.Field("MinValue", &RadialSlider::MinValue)
        .Field("MaxValue", &RadialSlider::MaxValue)
        .Field("StartColor", &RadialSlider::StartColor)
        .Field("EndColor", &RadialSlider::EndColor)
        .Method("UpdateValue", &RadialSlider::UpdateValue);
}

ENG_REGISTER(RadialSlider, eng::Behaviour)

}  // namespace game
