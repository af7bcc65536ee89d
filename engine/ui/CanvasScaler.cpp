/*
 * Turns a screen size into one scale factor by the chosen mode, changing no state. A constant
 * factor is handed back unchecked; Canvas::scaleFactor replaces results that are not finite and
 * positive with 1.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/reflect/TypeBuilder.h"

namespace eng {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor;
        case ScaleMode::ScaleWithScreenSize: {
            // A zero reference or screen has no ratio to scale by.
            if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f) || !(screen.x > 0.0f) ||
                !(screen.y > 0.0f)) {
                // The negated tests also bring NaN sizes here, because NaN > 0 is false.
                return 1.0f;
            }
            // A 1920 x 1080 screen against an 800 x 600 reference gives ratios of 2.4 and 1.8.
            const float rx = screen.x / referenceResolution.x;
            const float ry = screen.y / referenceResolution.y;
            switch (screenMatchMode) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    // Blend in log space so that halving one side and doubling the other cancel.
                    const float lw = std::log2(rx);
                    // With those ratios a match of 0.5 gives their geometric mean, about 2.08; 0
                    // gives 2.4 and 1 gives 1.8.
                    const float lh = std::log2(ry);
                    return std::exp2(Mathf::Lerp(lw, lh, matchWidthOrHeight));
                }
                // The smaller ratio keeps the canvas at least as large as the reference on both
                // sides: 1.8 gives about 1067 x 600 units.
                case ScreenMatchMode::Expand:
                    return Mathf::Min(rx, ry);
                // The larger ratio keeps the canvas within the reference: 2.4 gives 800 x 450
                // units.
                case ScreenMatchMode::Shrink:
                    return Mathf::Max(rx, ry);
            }
            return 1.0f;
        }
        case ScaleMode::ConstantPhysicalSize: {
            // Target is how many of the chosen unit make one inch, so the result is pixels per
            // unit: 96 DPI in points gives 96 / 72, about 1.33.
            float target = 1.0f;
            switch (physicalUnit) {
                case Unit::Centimeters: target = 2.54f; break;
                case Unit::Millimeters: target = 25.4f; break;
                case Unit::Inches: target = 1.0f; break;
                case Unit::Points: target = 72.0f; break;
                case Unit::Picas: target = 6.0f; break;
            }
            return fallbackScreenDPI / target;
        }
    }
    return 1.0f;
}

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit)
        .Field("physicalUnit", &CanvasScaler::physicalUnit)
        .Field("fallbackScreenDPI", &CanvasScaler::fallbackScreenDPI)
        .Field("defaultSpriteDPI", &CanvasScaler::defaultSpriteDPI)
        .Field("dynamicPixelsPerUnit", &CanvasScaler::dynamicPixelsPerUnit);
}

ENG_REGISTER(CanvasScaler, Behaviour)

}  // namespace eng
