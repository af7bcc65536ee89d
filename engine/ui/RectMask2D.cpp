/*
 * Tests a raycast point in the mask's own local space, against its rectangle less the padding. An
 * inactive mask or one without a rectangle lets every point through, while one scaled flat rejects
 * every point. The softness plays no part in the test.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace eng {

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint) const {
    if (!isActiveAndEnabled()) return true;
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt) return true;
    Vector2 local;
    if (!rt->ScreenPointToLocalPoint(screenPoint, local)) return false;
    // A rectangle from -50 to 50 with left padding 10 and right padding 20 accepts x from -40 to
    // 30.
    Rect r = rt->rect();
    // Padding shrinks the clipping rectangle: left, bottom, right, top.
    r = Rect::MinMaxRect(r.xMin() + padding.x, r.yMin() + padding.y, r.xMax() - padding.z, r.yMax() - padding.w);
    return r.Contains(local);
}

void RectMask2D::Reflect(TypeBuilder<RectMask2D>& t) {
    t.Field("padding", &RectMask2D::padding).Field("softness", &RectMask2D::softness);
}

ENG_REGISTER(RectMask2D, Behaviour)

}  // namespace eng
