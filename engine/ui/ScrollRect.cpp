/*
 * Turns the content's place in the view into a scroll position for each axis, 0 with the low edges
 * together and 1 with the high edges together, and back again. Both directions start from
 * ComputeBounds, which measures the content in the view's local space. Report is where changes
 * meet: it compares the position with the last one, updates the scrollbars and raises
 * onValueChanged. Scrollbar listeners feed back into the setters, and LateUpdate calls Report as
 * well.
 */
#include "engine/ui/ScrollRect.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace eng {

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return RectTransform::Of(gameObject());
}

bool ScrollRect::ComputeBounds(Rect& view, Rect& contentBounds) const {
    RectTransform* v = viewRect();
    RectTransform* c = content.get();
    if (!v || !c) return false;
    view = v->rect();
    std::array<Vector3, 4> corners;
    // Both chains are settled before any corner is converted, since view and content may have
    // different ancestors.
    c->GetWorldCorners(corners);
    v->SettleChain();
    Vector3 mn = v->transform().InverseTransformPoint(corners[0]);
    Vector3 mx = mn;
    for (const Vector3& w : corners) {
        const Vector3 p = v->transform().InverseTransformPoint(w);
        mn = Vector3::Min(mn, p);
        mx = Vector3::Max(mx, p);
    }
    contentBounds = Rect::MinMaxRect(mn.x, mn.y, mx.x, mx.y);
    // Content smaller than the view counts as the view's size, placed by its pivot.
    const Vector2 pivot = c->pivot();
    Vector2 centre = contentBounds.center();
    Vector2 size = contentBounds.size();
    const float ex = view.width - size.x;
    const float ey = view.height - size.y;
    // In a view from -100 to 100, content from -100 to 0 with pivot 0 has ex = 100: its centre
    // moves from -50 to 0 and its width becomes 200, so the left edge stays put.
    if (ex > 0.0f) {
        centre.x -= ex * (pivot.x - 0.5f);
        size.x = view.width;
    }
    if (ey > 0.0f) {
        centre.y -= ey * (pivot.y - 0.5f);
        size.y = view.height;
    }
    contentBounds = Rect(centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y);
    return true;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    Rect view, cb;
    if (!ComputeBounds(view, cb)) return 0.0f;
    const float vs = view.size()[axis], cs = cb.size()[axis];
    const float vmin = view.min()[axis], cmin = cb.min()[axis];
    // Nothing to scroll, and the division below would be by zero or nearly so; only the two end
    // values are given.
    if (cs <= vs || Mathf::Approximately(cs, vs)) return vmin > cmin ? 1.0f : 0.0f;
    // A view starting at -50 with size 100 over content starting at -150 with size 300 gives 100 /
    // 200 = 0.5. The result is not clamped, so content pulled past an edge reads below 0 or above
    // 1.
    return (vmin - cmin) / (cs - vs);
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
    Rect view, cb;
    if (!ComputeBounds(view, cb)) return;
    // ComputeBounds has already widened small content to the view, so this is zero there and the
    // value has no effect.
    const float hidden = cb.size()[axis] - view.size()[axis];
    const float contentMin = view.min()[axis] - value * hidden;
    Vector2 ap = content->anchoredPosition();
    // Shifts the anchored position by the distance the content's low edge must travel. In the
    // example above, value 1 asks for a low edge at -250, so the content moves by -100.
    const float target = ap[axis] + contentMin - cb.min()[axis];
    // Tiny differences are ignored, which keeps rounding in scrollbar feedback from nudging the
    // content. A real move also stops the velocity on this axis.
    if (Mathf::Abs(ap[axis] - target) > 0.01f) {
        ap[axis] = target;
        content->SetAnchoredPosition(ap);
        velocity[axis] = 0.0f;
    }
    Report();
}

Vector2 ScrollRect::normalizedPosition() const { return Vector2(NormalizedOnAxis(0), NormalizedOnAxis(1)); }
// Each axis reports for itself, so changing both can raise onValueChanged twice, first with the
// old y.
void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedOnAxis(v.x, 0);
    SetNormalizedOnAxis(v.y, 1);
}
float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 1); }

void ScrollRect::UpdateScrollbars() {
    Rect view, cb;
    if (!ComputeBounds(view, cb)) return;
    if (Scrollbar* h = horizontalScrollbar.get()) {
        // The handle shows the visible share: a view of 100 over content of 400 gives 0.25.
        // Content without extent fills the bar.
        h->SetSize(cb.width > 0.0f ? Mathf::Clamp01(view.width / cb.width) : 1.0f);
        h->SetValue(horizontalNormalizedPosition());
    }
    if (Scrollbar* v = verticalScrollbar.get()) {
        v->SetSize(cb.height > 0.0f ? Mathf::Clamp01(view.height / cb.height) : 1.0f);
        v->SetValue(verticalNormalizedPosition());
    }
}

void ScrollRect::Report() {
    const Vector2 n = normalizedPosition();
    if (reportedOnce_ && n.x == lastReported_.x && n.y == lastReported_.y) return;
    const bool first = !reportedOnce_;
    // Recorded before the scrollbars are set: if SetValue raises their event, the nested Report
    // finds the same position and returns.
    lastReported_ = n;
    reportedOnce_ = true;
    UpdateScrollbars();
    // The first report after enabling brings the scrollbars into line without telling listeners.
    if (!first) onValueChanged.Invoke(n);
}

void ScrollRect::OnEnable() {
    if (Scrollbar* h = horizontalScrollbar.get()) {
        hConnection_ = h->onValueChanged.AddListener([this](float v) { SetHorizontalNormalizedPosition(v); });
        // Remembers which scrollbar was hooked, so OnDisable unhooks that one even if the field
        // has been reassigned since.
        hooked_[0] = horizontalScrollbar;
    }
    if (Scrollbar* v = verticalScrollbar.get()) {
        vConnection_ = v->onValueChanged.AddListener([this](float x) { SetVerticalNormalizedPosition(x); });
        hooked_[1] = verticalScrollbar;
    }
    reportedOnce_ = false;
    Report();
}

void ScrollRect::OnDisable() {
    // The listeners capture this, so they must not outlive the enabled state. A scrollbar that no
    // longer resolves is passed over.
    if (Scrollbar* h = hooked_[0].get()) h->onValueChanged.RemoveListener(hConnection_);
    if (Scrollbar* v = hooked_[1].get()) v->onValueChanged.RemoveListener(vConnection_);
    hooked_[0].reset();
    hooked_[1].reset();
}

// Catches moves and resizes that bypass the setters, such as a tween on the content or a layout
// change.
void ScrollRect::LateUpdate() { Report(); }

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
    // Settings, references and the event are registered; velocity and the report state are not.
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .Field("onValueChanged", &ScrollRect::onValueChanged);
}

ENG_REGISTER(ScrollRect, Behaviour)

}  // namespace eng
