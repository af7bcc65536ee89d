#pragma once

namespace eng {

template <class T>
class TypeBuilder;

// The lens a virtual camera gives the real camera while it is live.
struct LensSettings {
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    static void Reflect(TypeBuilder<LensSettings>& t);
};

}  // namespace eng
