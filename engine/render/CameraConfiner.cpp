/*
 * Shifts a camera position so that its centre, or its whole view, lies within a polygon. After the
 * body stage the allowed position is worked out by Confine, and its distance from the raw position
 * becomes the wanted correction. correction_ holds what was last applied, so damping carries on
 * from there in the next update. Confine itself rests on an inside test and a search for the
 * nearest edge point.
 */
#include "engine/render/CameraConfiner.h"

#include "engine/core/Mathf.h"
#include "engine/reflect/TypeBuilder.h"

namespace eng {

namespace {

// Points this close to an edge count as on it, so a corrected view reads as inside.
constexpr float kEdgeTolerance = 1e-4f;

// Projects p onto the line and clamps to the segment's ends. For p (3, 4) and a segment from (0,
// 0) to (10, 0), t is 30 / 100 = 0.3, giving (3, 0). A segment of no length yields a.
Vector2 ClosestOnSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    if (len2 <= 0.0f) return a;
    const float t = Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2);
    return a + ab * t;
}

}  // namespace

// Needs at least one point; the callers have ruled out fewer than three. The modulo closes the
// polygon from the last point to the first.
Vector2 CameraConfiner::ClosestOnEdge(Vector2 p) const {
    Vector2 best = points[0];
    float bestD = Mathf::Infinity;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector2 c = ClosestOnSegment(p, points[i], points[(i + 1) % points.size()]);
        const float d = (c - p).sqrMagnitude();
        if (d < bestD) {
            bestD = d;
            best = c;
        }
    }
    return best;
}

bool CameraConfiner::ContainsPoint(Vector2 p) const {
    if (points.size() < 3) return false;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vector2 a = points[i];
        const Vector2 b = points[j];
        // Counts the edges crossed by a ray going right from p; an odd count means inside.
        // Comparing with > on both ends counts a vertex shared by a rising pair once and skips
        // horizontal edges, so the division below never meets a zero height.
        if ((a.y > p.y) != (b.y > p.y)) {
            const float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    if (inside) return true;
    return (ClosestOnEdge(p) - p).sqrMagnitude() <= kEdgeTolerance * kEdgeTolerance;
}

Vector2 CameraConfiner::ConfinePoint(Vector2 p) const { return ContainsPoint(p) ? p : ClosestOnEdge(p); }

Vector2 CameraConfiner::Confine(Vector2 position, float halfWidth, float halfHeight) const {
    if (points.size() < 3) return position;
    if (!confineScreenEdges || (halfWidth <= 0.0f && halfHeight <= 0.0f)) return ConfinePoint(position);

    Vector2 lo = points[0], hi = points[0];
    for (const Vector2& p : points) {
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    Vector2 c = position;
    const bool fitsX = 2.0f * halfWidth <= (hi.x - lo.x) + kEdgeTolerance;
    const bool fitsY = 2.0f * halfHeight <= (hi.y - lo.y) + kEdgeTolerance;
    // Along an axis where the view is bigger than the shape, centre it and test the corners
    // as if the view were only as big as the shape there.
    if (!fitsX) {
        c.x = (lo.x + hi.x) * 0.5f;
        halfWidth = (hi.x - lo.x) * 0.5f;
    }
    if (!fitsY) {
        c.y = (lo.y + hi.y) * 0.5f;
        halfHeight = (hi.y - lo.y) * 0.5f;
    }

    // Push the view in by the corner that sticks out furthest on each axis, until no corner
    // is outside. One pass settles rectangles; slanted edges take a few.
    for (int iteration = 0; iteration < 16; ++iteration) {
        const Vector2 corners[4] = {{c.x - halfWidth, c.y - halfHeight},
                                    {c.x + halfWidth, c.y - halfHeight},
                                    {c.x + halfWidth, c.y + halfHeight},
                                    {c.x - halfWidth, c.y + halfHeight}};
        Vector2 push;
        bool outside = false;
        for (const Vector2& corner : corners) {
            if (ContainsPoint(corner)) continue;
            outside = true;
            const Vector2 d = ClosestOnEdge(corner) - corner;
            // In a square from 0 to 10, a view at (9, 5) with half extents of 2 has right corners
            // at x = 11, so push.x is -1 and the centre moves to 8. A centred axis is never
            // pushed.
            if (fitsX && Mathf::Abs(d.x) > Mathf::Abs(push.x)) push.x = d.x;
            if (fitsY && Mathf::Abs(d.y) > Mathf::Abs(push.y)) push.y = d.y;
        }
        // Also stops when a corner is outside but no push is left, as further passes would change
        // nothing.
        if (!outside || (push.x == 0.0f && push.y == 0.0f)) break;
        c += push;
    }
    return c;
}

void CameraConfiner::OnPostPipelineStage(VirtualCameraBase&, CameraStage stage, CameraState& state,
                                         float deltaTime) {
    // Acting on one stage adds the correction once per update.
    if (stage != CameraStage::Body) return;
    const Vector2 raw(state.position.x, state.position.y);
    const Vector2 wanted = Confine(raw, state.orthographicSize * state.aspect, state.orthographicSize) - raw;
    Vector2 applied = wanted;
    if (damping > 0.0f && deltaTime >= 0.0f) {
        // With damping 0.5 and a step of 0.1, a fifth of the gap is closed: from 0 towards -2
        // gives -0.4. A step as long as damping closes it all.
        applied = correction_ + (wanted - correction_) * Mathf::Clamp01(deltaTime / damping);
    }
    correction_ = applied;
    state.position.x += applied.x;
    state.position.y += applied.y;
}

void CameraConfiner::Reflect(TypeBuilder<CameraConfiner>& t) {
    t.Field("points", &CameraConfiner::points)
        .Field("confineScreenEdges", &CameraConfiner::confineScreenEdges)
        .Field("damping", &CameraConfiner::damping);
}

ENG_REGISTER(CameraConfiner, CameraExtension)

}  // namespace eng
