/*
 * Lets a raycast through where the point lies in the mask's rectangle, turned or scaled as it is;
 * a mask that is inactive or has no rectangle blocks nothing.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace eng {

bool Mask::IsRaycastLocationValid(Vector2 screenPoint) const {
    if (!isActiveAndEnabled()) return true;
    RectTransform* rt = RectTransform::Of(gameObject());
    return !rt || rt->ContainsScreenPoint(screenPoint);
}

void Mask::Reflect(TypeBuilder<Mask>& t) { t.Field("showMaskGraphic", &Mask::showMaskGraphic); }

ENG_REGISTER(Mask, Behaviour)

}  // namespace eng
