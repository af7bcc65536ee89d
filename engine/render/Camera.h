#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"

namespace eng {

template <class T>
class TypeBuilder;

// An orthographic 2D camera looking down -z at the x/y plane.
class Camera : public Behaviour {
public:
    bool orthographic = true;
    float orthographicSize = 5.0f;  // half the view height in world units
    float aspect = 16.0f / 9.0f;    // width / height
    int cullingMask = -1;           // layers drawn
    float depth = 0.0f;
    int pixelWidth = 1920;
    int pixelHeight = 1080;

    // The enabled camera on the object tagged "MainCamera", or null.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    // The world rectangle this camera sees.
    Rect WorldViewRect() const;
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }

    static void Reflect(TypeBuilder<Camera>& t);
};

}  // namespace eng
