#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTexture.h"

namespace eng {

template <class T>
class TypeBuilder;

// An orthographic 2D camera. With no rotation it looks along +z at the x/y plane, so a
// camera at z = -10 sees objects at z = 0 ten units in front of it.
class Camera : public Behaviour {
public:
    bool orthographic = true;
    float orthographicSize = 5.0f;  // half the view height in world units
    float aspect = 16.0f / 9.0f;    // width / height
    int cullingMask = -1;           // layers drawn
    float depth = 0.0f;             // cameras render in increasing depth
    int pixelWidth = Screen::width();  // the screen's when made; used when there is no target texture
    int pixelHeight = Screen::height();
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    Ref<RenderTexture> targetTexture;  // renders into it instead of the screen

    // Raised by the render step for each enabled camera, in depth order, every frame.
    static Event<Camera&> onPreRender;
    static Event<Camera&> onPostRender;

    // The enabled camera on the object tagged "MainCamera", or null.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    // The world rectangle this camera sees.
    Rect WorldViewRect() const;
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }

    // The pixel size conversions use: the target texture's when set, else pixelWidth/Height.
    Vector2 pixelSize() const;

    // Viewport: (0, 0) bottom left, (1, 1) top right. Screen: pixels from the bottom left.
    // z is the distance in front of the camera in world units, on both sides of a conversion.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

    static void Reflect(TypeBuilder<Camera>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
