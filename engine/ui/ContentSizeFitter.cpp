/*
 * Resizes an object's own rectangle to the size its layout elements report. While enabled it is
 * registered with the UI system as a layout controller; the two layout calls hand Fit an axis, 0
 * for width and 1 for height, and Fit measures and writes that axis alone.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace eng {

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    // Leaves before measuring, so an unconstrained axis keeps the size it already has.
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::SetLayoutHorizontal() { Fit(0); }
void ContentSizeFitter::SetLayoutVertical() { Fit(1); }

void ContentSizeFitter::OnEnable() { UISystem::Get().AddLayoutController(*this); }

void ContentSizeFitter::OnDisable() {
    // Uses TryGet because there may be no UI system left to unregister from.
    if (UISystem* ui = UISystem::TryGet()) ui->RemoveLayoutController(*this);
}

void ContentSizeFitter::Reflect(TypeBuilder<ContentSizeFitter>& t) {
    t.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
}

ENG_REGISTER(ContentSizeFitter, Behaviour)

}  // namespace eng
