#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace eng {

template <class T>
class TypeBuilder;

// How a canvas scales with the screen. The settings are copied between canvases
// as data; the root canvas on the same object takes its scale factor from here.
class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // 0 = width, 1 = height
    float referencePixelsPerUnit = 100.0f;
    Unit physicalUnit = Unit::Points;
    float fallbackScreenDPI = 96.0f;
    float defaultSpriteDPI = 96.0f;
    float dynamicPixelsPerUnit = 1.0f;

    // The scale a canvas gets on a screen of this size. Physical sizes use the
    // fallback DPI: there is no device to ask.
    float ComputeScaleFactor(Vector2 screen) const;

    static void Reflect(TypeBuilder<CanvasScaler>& t);
};

}  // namespace eng
