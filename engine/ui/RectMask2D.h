#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace eng {

template <class T>
class TypeBuilder;

// Clips what is under it to its rectangle (no graphic needed); clicks outside it do
// not reach the children.
class RectMask2D : public Behaviour, public ICanvasRaycastFilter {
public:
    Vector4 padding{0.0f, 0.0f, 0.0f, 0.0f};  // left, bottom, right, top
    Vector2 softness{0.0f, 0.0f};

    bool IsRaycastLocationValid(Vector2 screenPoint) const override;

    static void Reflect(TypeBuilder<RectMask2D>& t);
};

}  // namespace eng
