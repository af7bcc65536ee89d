#pragma once
#include "engine/core/Color32.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace eng {

// One vertex of a UI mesh. A default vertex is all zeros (colour included), as a
// freshly allocated array of them is; simpleVert() is the usual starting point.
struct UIVertex {
    Vector3 position{0.0f, 0.0f, 0.0f};
    Vector3 normal{0.0f, 0.0f, 0.0f};
    Vector4 tangent{0.0f, 0.0f, 0.0f, 0.0f};
    Color32 color{0, 0, 0, 0};
    Vector4 uv0{0.0f, 0.0f, 0.0f, 0.0f};
    Vector4 uv1{0.0f, 0.0f, 0.0f, 0.0f};
    Vector4 uv2{0.0f, 0.0f, 0.0f, 0.0f};
    Vector4 uv3{0.0f, 0.0f, 0.0f, 0.0f};

    // White, facing the viewer.
    static UIVertex simpleVert() {
        UIVertex v;
        v.normal = Vector3(0.0f, 0.0f, -1.0f);
        v.tangent = Vector4(1.0f, 0.0f, 0.0f, -1.0f);
        v.color = Color32(255, 255, 255, 255);
        return v;
    }
};

}  // namespace eng
