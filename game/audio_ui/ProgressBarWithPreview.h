#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"

namespace game {

// A fill bar with a second fill behind it that previews the value to come.
// Both work in game time. A maximum of 0 or less is ignored.
class ProgressBarWithPreview : public eng::Behaviour {
public:
    eng::Ref<eng::Image> PreviewSliderImage;
    eng::Ref<eng::Image> SliderImage;

    // The preview fill at val / maxVal, at once or after delay seconds; a delayed preview
    // replaces one still waiting.
    void PreviewValue(int val, int maxVal, float delay = 0.0f);
    // After delay seconds, moves the main fill from startVal / maxVal to val / maxVal over
    // duration seconds.
    void UpdateValue(int val, int maxVal, float startVal, float duration = 0.0f, float delay = 0.0f);

    static void Reflect(eng::TypeBuilder<ProgressBarWithPreview>& b);
};

}  // namespace game
