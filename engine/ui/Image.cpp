/*
 * Builds the mesh of a UI image from its sprite size, rectangle and fill settings. The setters
 * store a value and mark the graphic dirty only when it changed, and OnPopulateMesh later reads
 * the stored state to emit a quad, a cut quad or a triangle fan. DrawingRect supplies the
 * rectangle for all three, so aspect correction applies before any filling. The sprite setters
 * dirty everything because the preferred size follows the sprite, while the other setters dirty
 * only the vertices.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

// The scaler is looked up on the root canvas, so nested canvases share one ratio. Without a canvas
// or a scaler the ratio is 100.
float ReferencePixelsPerUnit(const Graphic& g) {
    if (Canvas* c = g.canvas()) {
        if (CanvasScaler* s = c->rootCanvas()->gameObject().GetComponent<CanvasScaler>()) {
            return s->referencePixelsPerUnit;
        }
    }
    return 100.0f;
}

// Where a ray from c at angle a (radians) leaves r; c lies inside r or on its edge.
Vector2 RayExit(const Rect& r, Vector2 c, float a) {
    // The nearest edge the ray heads towards ends it, so the smallest t wins. From the lower-left
    // corner of a 100 x 50 rectangle at 45 degrees, the right edge gives t = 141.4 and the top
    // 70.7, so the exit is (50, 50). The 1e-6 limits skip edges the ray runs parallel to, which
    // would divide by almost zero.
    const float dx = std::cos(a), dy = std::sin(a);
    float t = Mathf::Infinity;
    if (dx > 1e-6f) t = Mathf::Min(t, (r.xMax() - c.x) / dx);
    if (dx < -1e-6f) t = Mathf::Min(t, (r.xMin() - c.x) / dx);
    if (dy > 1e-6f) t = Mathf::Min(t, (r.yMax() - c.y) / dy);
    if (dy < -1e-6f) t = Mathf::Min(t, (r.yMin() - c.y) / dy);
    if (!std::isfinite(t) || t < 0.0f) t = 0.0f;
    return Vector2(c.x + dx * t, c.y + dy * t);
}

}  // namespace

void Image::SetSprite(Ref<Sprite> s) {
    if (s == sprite_) return;
    sprite_ = s;
    SetAllDirty();
}

void Image::SetOverrideSprite(Ref<Sprite> s) {
    if (s == overrideSprite_) return;
    overrideSprite_ = s;
    SetAllDirty();
}

Sprite* Image::activeSprite() const { return overrideSprite_ ? overrideSprite_.get() : sprite_.get(); }

void Image::SetType(Type t) {
    if (t == type_) return;
    type_ = t;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod m) {
    if (m == fillMethod_) return;
    fillMethod_ = m;
    // Origin numbers mean different sides for each method, so the old one is dropped. Callers must
    // set the origin after the method, not before.
    fillOrigin_ = 0;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    if (origin == fillOrigin_) return;
    fillOrigin_ = origin;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Cleaning the value before the comparison means that setting 1.5 on a full image changes
    // nothing. A stored NaN would never compare equal and would dirty the mesh on every call.
    const float v = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
    if (v == fillAmount_) return;
    fillAmount_ = v;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool cw) {
    if (cw == fillClockwise_) return;
    fillClockwise_ = cw;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool v) {
    if (v == fillCenter_) return;
    fillCenter_ = v;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool v) {
    if (v == preserveAspect_) return;
    preserveAspect_ = v;
    SetVerticesDirty();
}

Vector2 Image::nativeSize() const {
    const Sprite* s = activeSprite();
    // Without a sprite the preferred sizes become 0, which is an opinion to the layout, unlike -1.
    if (!s) return Vector2(0.0f, 0.0f);
    const float ppu = ReferencePixelsPerUnit(*this);
    return Vector2(s->size.x * ppu, s->size.y * ppu);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !activeSprite()) return;
    // With both anchors at one point, sizeDelta is the whole size. With stretched anchors it would
    // be added to the span between them.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(nativeSize());
}

float Image::preferredWidth() const { return nativeSize().x; }
float Image::preferredHeight() const { return nativeSize().y; }

Rect Image::DrawingRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return Rect();
    Rect r = rt->rect();
    const Sprite* s = activeSprite();
    // Zero sizes are left alone, since the ratios would divide by them.
    if (preserveAspect_ && s && s->size.x > 0.0f && s->size.y > 0.0f && r.width > 0.0f && r.height > 0.0f) {
        const float spriteRatio = s->size.x / s->size.y;
        const float rectRatio = r.width / r.height;
        const Vector2 pivot = rt->pivot();
        // Only the side that is too long shrinks, and the pivot decides where the freed room goes.
        // A 2:1 sprite in a 100 x 100 rectangle gets height 50, and a pivot.y of 0.5 moves it up
        // by 25.
        if (spriteRatio > rectRatio) {
            const float old = r.height;
            r.height = r.width / spriteRatio;
            r.y += (old - r.height) * pivot.y;
        } else {
            const float old = r.width;
            r.width = r.height * spriteRatio;
            r.x += (old - r.width) * pivot.x;
        }
    }
    return r;
}

void Image::AddQuad(VertexHelper& vh, const Rect& r, const Rect& uv) const {
    const Color32 c(color());
    // Indices count from the vertices already in the helper, so a quad can be appended to an
    // existing mesh.
    const int start = vh.currentVertCount();
    vh.AddVert(Vector3(r.xMin(), r.yMin(), 0.0f), c, Vector4(uv.xMin(), uv.yMin(), 0.0f, 0.0f));
    vh.AddVert(Vector3(r.xMin(), r.yMax(), 0.0f), c, Vector4(uv.xMin(), uv.yMax(), 0.0f, 0.0f));
    vh.AddVert(Vector3(r.xMax(), r.yMax(), 0.0f), c, Vector4(uv.xMax(), uv.yMax(), 0.0f, 0.0f));
    vh.AddVert(Vector3(r.xMax(), r.yMin(), 0.0f), c, Vector4(uv.xMax(), uv.yMin(), 0.0f, 0.0f));
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

void Image::AddRadial(VertexHelper& vh, const Rect& r) const {
    constexpr float kDeg = Mathf::Deg2Rad;
    Vector2 centre;
    float inward = 0.0f;  // degrees: the middle of the swept range
    float range = 360.0f;
    const int o = fillOrigin_;
    switch (fillMethod_) {
        case FillMethod::Radial90: {
            static const float dirs[4] = {45.0f, -45.0f, 225.0f, 135.0f};
            const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()},
                                        {r.xMax(), r.yMin()}};
            // The mask keeps the index within 0..3 for any stored origin, as SetFillOrigin does
            // not check its range: 4 acts as 0.
            centre = corners[o & 3];
            inward = dirs[o & 3];
            range = 90.0f;
            break;
        }
        case FillMethod::Radial180: {
            static const float dirs[4] = {90.0f, 0.0f, 270.0f, 180.0f};
            const Vector2 mids[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()},
                                     {r.xMax(), r.center().y}};
            centre = mids[o & 3];
            inward = dirs[o & 3];
            range = 180.0f;
            break;
        }
        default: {
            // The origin's direction: bottom, right, top, left.
            static const float dirs[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
            centre = r.center();
            inward = dirs[o & 3] + 180.0f;  // start = this - 180 (clockwise) or + 180
            range = 360.0f;
            break;
        }
    }
    const float dir = fillClockwise_ ? -1.0f : 1.0f;
    // The sweep starts half a range before the middle direction. For Radial90 at the lower left,
    // going clockwise, that is 45 + 45 = 90 degrees, straight up, and a full fill ends at 0
    // degrees.
    const float start = (inward - dir * range * 0.5f) * kDeg;
    const float sweep = range * fillAmount_ * kDeg;

    std::vector<Vector2> points;
    points.push_back(centre);
    points.push_back(RayExit(r, centre, start));
    struct Corner {
        float along;
        Vector2 p;
    };
    std::vector<Corner> inside;
    const Vector2 all[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (const Vector2& p : all) {
        const Vector2 d = p - centre;
        // The centre may itself be a corner (Radial90), and it has no direction from itself.
        if (d.sqrMagnitude() < 1e-12f) continue;
        // Angles are measured from the start in the sweep's direction and wrapped to one turn, so
        // a single range test serves both directions. Corners at either end are left out because
        // the exit points already cover them.
        float rel = (std::atan2(d.y, d.x) - start) * dir;
        rel = Mathf::Repeat(rel, 2.0f * Mathf::PI);
        if (rel > 1e-6f && rel < sweep - 1e-6f) inside.push_back({rel, p});
    }
    // Corners were collected in a fixed order, but the fan needs them in sweep order or its
    // triangles would overlap.
    std::sort(inside.begin(), inside.end(), [](const Corner& a, const Corner& b) { return a.along < b.along; });
    for (const Corner& c : inside) points.push_back(c.p);
    points.push_back(RayExit(r, centre, start + dir * sweep));

    const Color32 c(color());
    const int base = vh.currentVertCount();
    for (const Vector2& p : points) {
        // Texture coordinates are each point's share of the rectangle, so the sprite is uncovered
        // rather than stretched. A flat rectangle gives 0 instead of a division by zero.
        const float u = r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f;
        const float v = r.height != 0.0f ? (p.y - r.y) / r.height : 0.0f;
        vh.AddVert(Vector3(p.x, p.y, 0.0f), c, Vector4(u, v, 0.0f, 0.0f));
    }
    // Every triangle shares the centre. A full Radial360 has the centre, two exits and four
    // corners: 7 points, 5 triangles.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) vh.AddTriangle(base, base + i, base + i + 1);
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    Rect r = DrawingRect();
    Rect uv(0.0f, 0.0f, 1.0f, 1.0f);
    if (type_ != Type::Filled) {
        AddQuad(vh, r, uv);
        return;
    }
    // Too little to see.
    if (fillAmount_ < 0.001f) return;
    // Keeps the filled share along one axis, from its start or (origin 1) from its end.
    auto fillAlong = [&](float& pos, float& size, float& uvPos, float& uvSize) {
        // The parameters refer into r and uv, which AddQuad then draws. The position must move
        // before size is overwritten: at width 100, amount 0.5 and origin 1, it shifts by 50 and
        // the texture starts at 0.5.
        const float kept = size * fillAmount_;
        if (fillOrigin_ == 1) {
            pos += size - kept;
            uvPos = 1.0f - fillAmount_;
        }
        size = kept;
        uvSize = fillAmount_;
        AddQuad(vh, r, uv);
    };
    switch (fillMethod_) {
        case FillMethod::Horizontal:
            fillAlong(r.x, r.width, uv.x, uv.width);
            break;
        case FillMethod::Vertical:
            fillAlong(r.y, r.height, uv.y, uv.height);
            break;
        default:
            AddRadial(vh, r);
            break;
    }
}

void Image::Reflect(TypeBuilder<Image>& t) {
    // Only fillAmount goes through its setter, which keeps reflected writes clamped. The override
    // sprite is not listed, so it stays runtime state.
    t.Field("sprite", &Image::sprite_)
        .Field("type", &Image::type_)
        .Field("fillMethod", &Image::fillMethod_)
        .Field("fillOrigin", &Image::fillOrigin_)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Field("fillClockwise", &Image::fillClockwise_)
        .Field("fillCenter", &Image::fillCenter_)
        .Field("preserveAspect", &Image::preserveAspect_)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
        .Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold);
}

ENG_REGISTER(Image, MaskableGraphic)

}  // namespace eng
