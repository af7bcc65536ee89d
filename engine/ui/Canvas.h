#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace eng {

template <class T>
class TypeBuilder;
class Camera;
class RectTransform;

// Where a canvas draws. Both screen-space modes cover the screen; a camera-space
// canvas is drawn through its camera by the backend but is laid out and hit-tested
// like an overlay. World-space canvases are positioned by their Transform and are
// not hit by screen clicks.
enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a UI tree. A root canvas (none above it) covers the screen: its
// rectangle is the screen size divided by the scale factor, its Transform sits at
// the screen's centre with that scale, so world positions under it are screen pixels.
// Canvases draw and take clicks in sortingOrder, higher on top; a canvas nested in
// another draws with its parent unless overrideSorting gives it its own order.
// Disabling a root canvas hides everything under it; a disabled nested canvas hands
// its children to the canvas above.
class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    std::string sortingLayerName = "Default";
    float planeDistance = 100.0f;
    Ref<Camera> worldCamera;

    // No canvas on any object above.
    bool isRootCanvas() const;
    // The topmost canvas of this one's tree (itself when root).
    Canvas* rootCanvas() const;
    // From the canvas scaler on this object when it is enabled, else 1.
    float scaleFactor() const;
    // The root rectangle's size in canvas units.
    Vector2 canvasSize() const;
    // The order this canvas draws with: its own when root or overriding, else its parent's.
    int renderOrder() const;

    // The screen every screen-space canvas covers, in pixels (1920 x 1080 by default).
    static Vector2 screenSize();
    static void SetScreenSize(Vector2 size);

    // Drives the rectangle and Transform of a root canvas over the screen.
    void ApplyScreen();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Canvas>& t);
};

}  // namespace eng
