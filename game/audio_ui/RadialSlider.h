#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"

namespace game {

// A radial fill on the image of the same object, mapping 0..1 onto MinValue..MaxValue of
// the fill.
class RadialSlider : public eng::Behaviour {
public:
    float MinValue = 0.0f;
    float MaxValue = 1.0f;
    eng::Color StartColor = eng::Color::white();  // not read
    eng::Color EndColor = eng::Color::white();    // not read

    void Awake() override;
    // Ignored unless MinValue < MaxValue.
    void UpdateValue(float val);

    static void Reflect(eng::TypeBuilder<RadialSlider>& b);

private:
    eng::Ref<eng::Image> _sliderImage;
};

}  // namespace game
