/*
 * Gives layout groups their common ground: collecting children, holding the totals per axis and
 * turning distances from the upper-left corner into anchored positions. The horizontal input step
 * rebuilds the child list that later steps of a pass rely on, so it must come first. Derived
 * groups store their totals through SetLayoutInputForAxis, and the size accessors report those to
 * the layout above.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/ILayoutIgnorer.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace eng {

RectTransform* LayoutGroup::rectTransform() const { return RectTransform::Of(gameObject()); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // The list is refreshed only here, so children added, hidden or reordered since are picked up
    // at the next pass. It does not own its pointers.
    rectChildren_.clear();
    GameObject& g = gameObject();
    for (int i = 0; i < g.childCount(); ++i) {
        GameObject* c = g.child(i);
        if (!c || !c->IsAlive() || !c->activeInHierarchy()) continue;
        RectTransform* r = c->GetComponent<RectTransform>();
        if (!r) continue;
        bool ignored = false;
        // One live, enabled component asking to be ignored is enough, whatever the others say.
        for (const auto& comp : c->components()) {
            auto* ig = dynamic_cast<ILayoutIgnorer*>(comp.get());
            if (!ig || !comp->IsAlive()) continue;
            if (auto* b = Behaviour::Of(comp.get()); b && !b->enabled()) continue;
            if (ig->ignoreLayout()) ignored = true;
        }
        if (!ignored) rectChildren_.push_back(r);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // Anchors are numbered row by row, three to a row: 5 gives column 2 (1.0, right) and row 1
    // (0.5, middle).
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    RectTransform* rt = rectTransform();
    const float required =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const float available = rt ? rt->rect().size()[axis] : 0.0f;
    // With width 200, side paddings of 10 and content of 100, the surplus is 80, so centred
    // content starts at 10 + 40 = 50. Content that is too large makes the surplus negative and
    // shifts the start back unless alignment is 0.
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) const {
    SetChildAlongAxisWithScale(child, axis, pos, 1.0f);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const {
    SetChildAlongAxisWithScale(child, axis, pos, size, 1.0f);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float scaleFactor) const {
    child.SetAnchorMin(Vector2(0.0f, 1.0f));
    child.SetAnchorMax(Vector2(0.0f, 1.0f));
    Vector2 ap = child.anchoredPosition();
    // The anchors now coincide, so sizeDelta is the child's full size.
    const float size = child.sizeDelta()[axis];
    const float pivot = child.pivot()[axis];
    // Measured from the upper-left corner: x grows right, y grows down.
    ap[axis] = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor;
    child.SetAnchoredPosition(ap);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float size,
                                             float scaleFactor) const {
    child.SetAnchorMin(Vector2(0.0f, 1.0f));
    child.SetAnchorMax(Vector2(0.0f, 1.0f));
    Vector2 sd = child.sizeDelta();
    // The scale affects only the pivot offset, not the stored size. For pos 10, size 40, pivot 0.5
    // and scale 2, x becomes 10 + 40 = 50 and y becomes -50.
    sd[axis] = size;
    child.SetSizeDelta(sd);
    Vector2 ap = child.anchoredPosition();
    const float pivot = child.pivot()[axis];
    ap[axis] = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor;
    child.SetAnchoredPosition(ap);
}

void LayoutGroup::LayOutNow() {
    // Starts from the layout root because the groups above decide this one's size.
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::ForceRebuildLayoutImmediate(LayoutRebuilder::LayoutRoot(*rt));
}

void LayoutGroup::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void LayoutGroup::OnEnable() { UISystem::Get().AddLayoutController(*this); }

void LayoutGroup::OnDisable() {
    // The UI system may be absent here, and then there is nothing to unregister from.
    if (UISystem* ui = UISystem::TryGet()) ui->RemoveLayoutController(*this);
}

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t) {
    t.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

ENG_REGISTER(LayoutGroup, Behaviour)

}  // namespace eng
