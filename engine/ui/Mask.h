#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace eng {

template <class T>
class TypeBuilder;

// Clips what is under it to the shape of the graphic on its object. Headless the
// shape is the rectangle: clicks outside it do not reach the children. The backend
// draws the clipping; showMaskGraphic says whether the mask's own graphic shows.
class Mask : public Behaviour, public ICanvasRaycastFilter {
public:
    bool showMaskGraphic = true;

    bool IsRaycastLocationValid(Vector2 screenPoint) const override;

    static void Reflect(TypeBuilder<Mask>& t);
};

}  // namespace eng
