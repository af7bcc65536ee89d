/*
 * Sets the fills of two images as fractions of a maximum: the preview jumps to its value, at once
 * or after a delay, while the main bar is animated.
 */
#include "game/audio_ui/ProgressBarWithPreview.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweening.h"

namespace game {

void ProgressBarWithPreview::PreviewValue(int val, int maxVal, float delay) {
    // A maximum of zero or less would give no usable fraction, so the bar stays as it is.
    if (maxVal <= 0 || !PreviewSliderImage) return;
    const float target = static_cast<float>(val) / static_cast<float>(maxVal);
    if (delay > 0.0f) {
        eng::GameObject& holder = PreviewSliderImage->gameObject();
        // A newer delayed preview replaces the one still waiting.
        eng::tween::KillTarget(&holder);
        eng::Ref<eng::Image> image = PreviewSliderImage;
        eng::tween::DelayedCall(delay, [image, target] {
            if (image) image->SetFillAmount(target);
        }).SetTarget(&holder);
    } else {
        PreviewSliderImage->SetFillAmount(target);
    }
}

void ProgressBarWithPreview::UpdateValue(int val, int maxVal, float startVal, float duration, float delay) {
    if (maxVal <= 0 || !SliderImage) return;
    const float max = static_cast<float>(maxVal);
    eng::Ref<eng::Image> image = SliderImage;
    // startVal is in the units of val, not a fraction: 10 to 30 of 100 moves the fill from 0.1 to
    // 0.3.
    eng::tween::Value(startVal / max, static_cast<float>(val) / max, duration,
                      [image](float fill) {
                          if (image) image->SetFillAmount(fill);
                      })
        .SetDelay(delay)
        .SetTarget(SliderImage.get());
}

void ProgressBarWithPreview::Reflect(eng::TypeBuilder<ProgressBarWithPreview>& b) {
    b.Field("PreviewSliderImage", &ProgressBarWithPreview::PreviewSliderImage)
        .Field("SliderImage", &ProgressBarWithPreview::SliderImage);
}

ENG_REGISTER(ProgressBarWithPreview, eng::Behaviour)

}  // namespace game
