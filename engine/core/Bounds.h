/*
 * Stores a box as centre and half-size and derives its corners on demand. Setting or growing the
 * box by corners or points goes through SetMinMax, which turns two corners back into the stored
 * form, while Expand and SetSize change the extents alone and so keep the centre. The tests and
 * ClosestPoint work on the derived corners.
 */
#pragma once
#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"

namespace eng {

// Axis-aligned box as centre and half-size (extents).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr void SetSize(const Vector3& s) { extents = s * 0.5f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr void SetMin(const Vector3& v) { SetMinMax(v, max()); }
    constexpr void SetMax(const Vector3& v) { SetMinMax(min(), v); }
    constexpr void SetMinMax(const Vector3& mn, const Vector3& mx) {
        // Corners 0 and 4 on an axis give extents 2 and centre 2. A minimum above the maximum
        // gives negative extents, and Contains is then false for every point.
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }

    // Faces included.
    constexpr bool Contains(const Vector3& p) const {
        const Vector3 mn = min(), mx = max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    // Touching boxes intersect.
    constexpr bool Intersects(const Bounds& o) const {
        const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        // The boxes must overlap on all three axes; a gap on one is enough to part them.
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    void Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    void Encapsulate(const Bounds& o) {
        // Two opposite corners are enough, since the other six share their coordinates.
        Encapsulate(o.center - o.extents);
        Encapsulate(o.center + o.extents);
    }
    // Grows the size (not the extents) by amount on every axis.
    constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    // Half goes to each side: an amount of 2 on an axis adds 1 to its extent and 2 to its size.
    constexpr void Expand(const Vector3& amount) { extents += amount * 0.5f; }
    // The point itself when inside, else the nearest point on the surface.
    Vector3 ClosestPoint(const Vector3& p) const {
        const Vector3 mn = min(), mx = max();
        return {Mathf::Clamp(p.x, mn.x, mx.x), Mathf::Clamp(p.y, mn.y, mx.y), Mathf::Clamp(p.z, mn.z, mx.z)};
    }
    // Zero for a point inside or on the surface.
    float SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
    friend constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
};

}  // namespace eng
