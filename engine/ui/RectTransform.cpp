/*
 * Keeps an anchored UI rectangle and its Transform in agreement. Sync compares the Transform's
 * position and the anchor reference with those last recorded: a moved Transform rewrites the
 * anchored position, while a moved reference makes Apply rewrite the Transform. Setters that alter
 * the layout go through ChangeLayout, which syncs, changes, applies and then refreshes the
 * children if the rectangle differs. Sizes are not cached: rect() works them out from the parents
 * on each call. Queries in world or screen space first settle the chain of ancestors.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace eng {

namespace {

// Exact on purpose: Apply records the floats it writes, so any difference means that something
// else moved the Transform.
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

}  // namespace

RectTransform* RectTransform::Of(const GameObject& obj) { return obj.GetComponent<RectTransform>(); }

RectTransform* RectTransform::parentRect() const {
    const GameObject* p = gameObject().parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::drivingCanvas() const {
    Canvas* c = gameObject().GetComponent<Canvas>();
    // A world-space canvas is sized by its own rectangle, placed by its Transform.
    return (c && c->isRootCanvas() && c->renderMode != RenderMode::WorldSpace) ? c : nullptr;
}

Rect RectTransform::rect() const {
    Vector2 size;
    // A driven canvas is centred on its origin, whatever pivot and anchors are stored.
    if (Canvas* c = drivingCanvas()) {
        size = c->canvasSize();
        return Rect(-0.5f * size.x, -0.5f * size.y, size.x, size.y);
    }
    // Without a parent rectangle the parent size is zero and sizeDelta alone is the size. With a
    // parent 800 wide, anchors 0 to 1 and sizeDelta -20, the width is 780.
    Vector2 parentSize(0.0f, 0.0f);
    if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    size = Vector2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

// The point, in the parent's local space, that anchoredPosition is measured from. For a parent
// spanning -400 to 400, anchors 0.25 to 0.75 and pivot 0, x is -400 + 800 * 0.25 = -200. Where it
// is zero, the anchored and local positions are equal.
Vector2 RectTransform::AnchorReference() const {
    if (drivingCanvas()) return Vector2(0.0f, 0.0f);
    RectTransform* p = parentRect();
    if (!p) return Vector2(0.0f, 0.0f);
    const Rect pr = p->rect();
    const Vector2 f(anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                    anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y);
    return Vector2(pr.xMin() + pr.width * f.x, pr.yMin() + pr.height * f.y);
}

void RectTransform::Sync() const {
    const Vector3 lp = transform().localPosition();
    const Vector2 local(lp.x, lp.y);
    const Vector2 ref = AnchorReference();
    if (!synced_ || !Same(local, lastLocal_)) {
        // Someone moved the Transform (or this is the first look): its place wins.
        anchoredPosition_ = local - ref;
        lastLocal_ = local;
        lastReference_ = ref;
        synced_ = true;
        return;
    }
    // Only the reference moved, so the anchored position holds: with 10 anchored, a reference
    // going from -400 to -500 takes the local x from -390 to -490.
    if (!Same(ref, lastReference_)) Apply();
}

// Writes x and y only and keeps z. The Transform is left alone when it already agrees, and the
// record is renewed either way so that the next Sync does not take this write for an outside move.
void RectTransform::Apply() const {
    const Vector2 ref = AnchorReference();
    Vector3 lp = transform().localPosition();
    const float x = ref.x + anchoredPosition_.x;
    const float y = ref.y + anchoredPosition_.y;
    if (lp.x != x || lp.y != y) {
        lp.x = x;
        lp.y = y;
        transform().SetLocalPosition(lp);
    }
    lastLocal_ = Vector2(x, y);
    lastReference_ = ref;
    synced_ = true;
}

void RectTransform::RefreshChildren() {
    GameObject& g = gameObject();
    for (int i = 0; i < g.childCount(); ++i) {
        GameObject* c = g.child(i);
        if (!c || !c->IsAlive()) continue;
        // A child without a rectangle ends the descent: the objects below it have no parent
        // rectangle, so their reference stays zero.
        if (RectTransform* r = c->GetComponent<RectTransform>()) {
            r->Sync();
            r->RefreshChildren();
        }
    }
}

template <class F>
void RectTransform::ChangeLayout(F&& change) {
    // Takes in any pending move of the Transform first; otherwise Apply would overwrite it with
    // the old anchored position.
    Sync();
    const Rect before = rect();
    change();
    Apply();
    // Children depend on this rectangle's size and pivot but not on its place, so a mere move
    // needs no refresh. A pivot change shifts the rectangle's min corner and does count.
    if (rect() != before) RefreshChildren();
}

void RectTransform::SetDriven(Vector2 size) {
    // Compared before the values are overwritten, so that unchanged canvas values do not refresh
    // the whole tree.
    const bool changed = !Same(sizeDelta_, size) || !Same(pivot_, Vector2(0.5f, 0.5f)) ||
                         !Same(anchorMin_, Vector2(0.0f, 0.0f)) || !Same(anchorMax_, Vector2(0.0f, 0.0f));
    anchorMin_ = anchorMax_ = Vector2(0.0f, 0.0f);
    pivot_ = Vector2(0.5f, 0.5f);
    sizeDelta_ = size;
    synced_ = false;  // the canvas placed the Transform itself
    Sync();
    if (changed) RefreshChildren();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // An equal value returns before any Sync, here and in the next three setters; a pending
    // Transform move then waits for the next read.
    if (Same(v, anchorMin_)) return;
    ChangeLayout([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (Same(v, anchorMax_)) return;
    ChangeLayout([&] { anchorMax_ = v; });
}
void RectTransform::SetPivot(Vector2 v) {
    if (Same(v, pivot_)) return;
    ChangeLayout([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (Same(v, sizeDelta_)) return;
    ChangeLayout([&] { sizeDelta_ = v; });
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Sync();
    anchoredPosition_ = v;
    Apply();
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 a = anchoredPosition();
    return Vector3(a.x, a.y, transform().localPosition().z);
}

void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
    Vector3 lp = transform().localPosition();
    if (lp.z != v.z) {
        Sync();
        // The x and y in lp may predate the Sync; that does no harm, as the final call sets both
        // anew.
        lp.z = v.z;
        transform().SetLocalPosition(lp);
    }
    SetAnchoredPosition(Vector2(v.x, v.y));
}

Vector2 RectTransform::offsetMin() const {
    const Vector2 a = anchoredPosition();
    return Vector2(a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y);
}

// Moves the lower-left corner and keeps the upper-right one. With size 100, pivot 0.5 and position
// 0, going from -50 to -30 gives size 80 and position 10, and offsetMax stays 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - offsetMin();
    const Vector2 newSize = sizeDelta_ - offset;
    const Vector2 a = anchoredPosition();
    const Vector2 newPos(a.x + offset.x * (1.0f - pivot_.x), a.y + offset.y * (1.0f - pivot_.y));
    SetSizeDelta(newSize);
    SetAnchoredPosition(newPos);
}

Vector2 RectTransform::offsetMax() const {
    const Vector2 a = anchoredPosition();
    return Vector2(a.x + sizeDelta_.x * (1.0f - pivot_.x), a.y + sizeDelta_.y * (1.0f - pivot_.y));
}

// The mirror case: the same rectangle going from 50 to 70 gets size 120 and position 10, and
// offsetMin stays -50.
void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    const Vector2 newSize = sizeDelta_ + offset;
    const Vector2 a = anchoredPosition();
    const Vector2 newPos(a.x + offset.x * pivot_.x, a.y + offset.y * pivot_.y);
    SetSizeDelta(newSize);
    SetAnchoredPosition(newPos);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    Vector2 parentSize(0.0f, 0.0f);
    if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    Vector2 sd = sizeDelta_;
    // Takes off the part that the anchors already stretch: size 300 in a parent 800 wide with
    // anchors 0 to 1 needs a sizeDelta of -500.
    sd[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = (edge == Edge::Top || edge == Edge::Right);
    const float anchorValue = end ? 1.0f : 0.0f;
    // The position is set inside the change, after ChangeLayout's Sync, which might otherwise
    // replace it. The other axis is left as it is.
    ChangeLayout([&] {
        anchorMin_[axis] = anchorValue;
        anchorMax_[axis] = anchorValue;
        sizeDelta_[axis] = size;
        // The pivot is placed, not the edge: inset 10, size 100 and pivot 0.5 give 60 from the
        // left edge or -60 from the right one.
        anchoredPosition_[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    });
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& out) const {
    const Rect r = rect();
    out[0] = Vector3(r.xMin(), r.yMin(), 0.0f);
    out[1] = Vector3(r.xMin(), r.yMax(), 0.0f);
    out[2] = Vector3(r.xMax(), r.yMax(), 0.0f);
    out[3] = Vector3(r.xMax(), r.yMin(), 0.0f);
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& out) {
    SettleChain();
    GetLocalCorners(out);
    for (auto& c : out) c = transform().TransformPoint(c);
}

// For a turned rectangle these bounds are larger than the rectangle itself; ContainsScreenPoint
// gives the exact test.
Rect RectTransform::screenRect() {
    std::array<Vector3, 4> c;
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = Mathf::Min(x0, p.x);
        x1 = Mathf::Max(x1, p.x);
        y0 = Mathf::Min(y0, p.y);
        y1 = Mathf::Max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

bool RectTransform::ContainsScreenPoint(Vector2 p) {
    std::array<Vector3, 4> c;
    GetWorldCorners(c);
    // p = c0 + a (c3 - c0) + b (c1 - c0): inside for a, b in [0, 1).
    const float ux = c[3].x - c[0].x, uy = c[3].y - c[0].y;
    const float vx = c[1].x - c[0].x, vy = c[1].y - c[0].y;
    const float det = ux * vy - uy * vx;
    // Also the case for a rectangle of zero width or height; it avoids dividing by zero.
    if (det == 0.0f) return false;
    const float dx = p.x - c[0].x, dy = p.y - c[0].y;
    // With sides of 100 along x and 50 along y from a corner at the origin, the point (25, 25)
    // gives det 5000, a 0.25 and b 0.5.
    const float a = (dx * vy - dy * vx) / det;
    const float b = (ux * dy - uy * dx) / det;
    return a >= 0.0f && a < 1.0f && b >= 0.0f && b < 1.0f;
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) {
    SettleChain();
    const Vector3 s = transform().lossyScale();
    // Returns before localPoint is written, so the caller's value stays as it was.
    if (s.x == 0.0f || s.y == 0.0f) return false;
    const Vector3 l = transform().InverseTransformPoint(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    localPoint = Vector2(l.x, l.y);
    return true;
}

Vector2 RectTransform::LocalToScreenPoint(Vector2 localPoint) {
    SettleChain();
    const Vector3 w = transform().TransformPoint(Vector3(localPoint.x, localPoint.y, 0.0f));
    return Vector2(w.x, w.y);
}

void RectTransform::SetParent(Transform* parent, bool worldPositionStays) {
    if (worldPositionStays) {
        transform().SetParent(parent, true);
        Sync();
    } else {
        // Settles earlier moves under the old parent, so that the position kept is the current
        // one.
        Sync();
        const Vector2 kept = anchoredPosition_;
        transform().SetParent(parent, false);
        // Put back after the reparenting, so a Sync made during it cannot replace the layout being
        // kept.
        anchoredPosition_ = kept;
        Apply();
    }
    RefreshChildren();
}

// Gathers rectangles upwards to the nearest root canvas, or to the top of the tree if there is
// none. The canvas is updated before any rectangle syncs, and the reverse loop then goes from the
// outermost rectangle down to this one.
void RectTransform::SettleChain() {
    std::vector<RectTransform*> chain;
    for (GameObject* g = &gameObject(); g; g = g->parent()) {
        if (RectTransform* r = g->GetComponent<RectTransform>()) chain.push_back(r);
        if (Canvas* c = g->GetComponent<Canvas>(); c && c->isRootCanvas()) {
            c->ApplyScreen();
            break;
        }
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}

void RectTransform::OnEnable() {
    Sync();
    UISystem::Get().AddRect(*this);
}

void RectTransform::OnDisable() {
    // The UI system may already be gone, and then there is no entry to remove.
    if (UISystem* ui = UISystem::TryGet()) ui->RemoveRect(*this);
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    // Anchors and pivot before the sizes and the place, which are relative to them.
    t.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);
}

ENG_REGISTER(RectTransform, Behaviour)

}  // namespace eng
