/*
 * Makes world shapes out of circles and convex polygons and tests them for contact, containment
 * and ray hits. A part is filled by SetCircle, SetBox or SetPolygon, and Finish must then run,
 * because the shape tests first consult the boxes and the empty flag it writes. Polygon tests rely
 * on counter-clockwise vertices with one outward unit normal per edge, which SetPolygon provides.
 * Contact normals run from the first argument toward the second, and depth is positive for overlap
 * and negative for a gap.
 */
#include "engine/physics/Geometry2D.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace eng {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
Vector2 Perp(Vector2 v) { return {v.y, -v.x}; }  // outward for a counter-clockwise edge
float Len(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
Vector2 Unit(Vector2 v) {
    const float l = Len(v);
    return l > 0 ? Vector2(v.x / l, v.y / l) : Vector2(0, 0);
}
// The limit is on the squared distance, so points up to about 1e-7 apart count as one.
bool Same(Vector2 a, Vector2 b) {
    const Vector2 d = a - b;
    return d.x * d.x + d.y * d.y <= 1e-14f;
}

void PartBox(Geometry2D::Part& p) {
    if (p.circle) {
        p.box = {p.center.x - p.radius, p.center.y - p.radius, p.center.x + p.radius, p.center.y + p.radius};
        return;
    }
    // Without vertices the box shrinks to the centre; the loop below would otherwise leave it
    // inverted and infinite.
    if (p.verts.empty()) {
        p.box = {p.center.x, p.center.y, p.center.x, p.center.y};
        return;
    }
    Geometry2D::Aabb b{kInf, kInf, -kInf, -kInf};
    for (const Vector2& v : p.verts) {
        if (v.x < b.minX) b.minX = v.x;
        if (v.y < b.minY) b.minY = v.y;
        if (v.x > b.maxX) b.maxX = v.x;
        if (v.y > b.maxY) b.maxY = v.y;
    }
    p.box = b;
}

// Largest over a's edges of the smallest signed distance of b's vertices to that edge.
float MaxSeparation(const Geometry2D::Part& a, const Geometry2D::Part& b, int& edge) {
    float best = -kInf;
    edge = 0;
    const int na = static_cast<int>(a.verts.size());
    for (int i = 0; i < na; ++i) {
        const Vector2 n = a.normals[i];
        const Vector2 v = a.verts[i];
        float si = kInf;
        for (const Vector2& w : b.verts) {
            const float d = Dot(n, w - v);
            if (d < si) si = d;
        }
        // A positive result means that edge's line keeps the two apart: with a ending at x = 1 and
        // b starting at 1.5, a's right edge gives 0.5. The strict test keeps the first edge on a
        // tie.
        if (si > best) {
            best = si;
            edge = i;
        }
    }
    return best;
}

// Keeps the part of the segment where dot(normal, p) <= offset.
int ClipSegment(const Vector2 in[2], Vector2 out[2], Vector2 normal, float offset) {
    int n = 0;
    const float d0 = Dot(normal, in[0]) - offset;
    const float d1 = Dot(normal, in[1]) - offset;
    if (d0 <= 0) out[n++] = in[0];
    if (d1 <= 0) out[n++] = in[1];
    // Opposite signs mean one end was kept and one cut, so the crossing point takes the second
    // place. With d0 = -1 and d1 = 3, t is 0.25, a quarter of the way along.
    if (d0 * d1 < 0 && n < 2) {
        const float t = d0 / (d0 - d1);
        out[n++] = in[0] + (in[1] - in[0]) * t;
    }
    return n;
}

Geometry2D::Manifold CircleCircle(const Geometry2D::Part& a, const Geometry2D::Part& b, float skin, bool wantPoints) {
    Geometry2D::Manifold m;
    const Vector2 d = b.center - a.center;
    const float dist = Len(d);
    // Radii 1 and 0.5 at distance 1.2 give depth 0.3. A gap no wider than skin still counts as
    // touching, with a negative depth.
    m.depth = a.radius + b.radius - dist;
    m.touching = m.depth >= -skin;
    if (!m.touching) return m;
    // Circles with the same centre have no direction between them, so up is chosen instead of
    // dividing by zero.
    m.normal = dist > 1e-9f ? Vector2(d.x / dist, d.y / dist) : Vector2(0, 1);
    if (wantPoints) {
        const Vector2 pa = a.center + m.normal * a.radius;
        const Vector2 pb = b.center - m.normal * b.radius;
        m.points[0] = (pa + pb) * 0.5f;
        m.pointCount = 1;
    }
    return m;
}

// Normal from the polygon toward the circle.
Geometry2D::Manifold PolygonCircle(const Geometry2D::Part& poly, const Geometry2D::Part& circle, float skin,
                                   bool wantPoints) {
    Geometry2D::Manifold m;
    const Vector2 c = circle.center;
    const float r = circle.radius;
    const int n = static_cast<int>(poly.verts.size());
    float sep = -kInf;
    int edge = 0;
    for (int i = 0; i < n; ++i) {
        const float s = Dot(poly.normals[i], c - poly.verts[i]);
        // One face further from the centre than the radius plus skin proves a miss, so the rest
        // need no look. The largest distance otherwise picks the nearest face.
        if (s > r + skin) {
            m.depth = r - s;
            return m;
        }
        if (s > sep) {
            sep = s;
            edge = i;
        }
    }
    const Vector2 v1 = poly.verts[edge];
    const Vector2 v2 = poly.verts[(edge + 1) % n];
    Vector2 surface;
    if (sep < 1e-7f) {
        // Centre inside: out through the nearest face.
        m.normal = poly.normals[edge];
        // sep is negative for a centre inside, so the depth exceeds the radius: radius 0.5 and sep
        // -0.2 give 0.7, the way out through that face.
        m.depth = r - sep;
        surface = c - m.normal * sep;
    } else {
        // These place the centre along the edge: u1 <= 0 puts it before v1, u2 <= 0 beyond v2. In
        // both cases the corner is nearest, not the face.
        const float u1 = Dot(c - v1, v2 - v1);
        const float u2 = Dot(c - v2, v1 - v2);
        Vector2 corner;
        bool atCorner = false;
        if (u1 <= 0) {
            corner = v1;
            atCorner = true;
        } else if (u2 <= 0) {
            corner = v2;
            atCorner = true;
        }
        if (atCorner) {
            const Vector2 d = c - corner;
            const float dist = Len(d);
            m.depth = r - dist;
            // The corner can be further away than the face's line was, so a circle that passed the
            // loop above may still miss here.
            if (m.depth < -skin) return m;
            m.normal = dist > 1e-9f ? Vector2(d.x / dist, d.y / dist) : poly.normals[edge];
            surface = corner;
        } else {
            m.normal = poly.normals[edge];
            m.depth = r - sep;
            surface = c - m.normal * sep;
        }
    }
    m.touching = m.depth >= -skin;
    if (m.touching && wantPoints) {
        // Halfway between the polygon's surface and the circle's furthest point into it.
        m.points[0] = (surface + (c - m.normal * r)) * 0.5f;
        m.pointCount = 1;
    }
    return m;
}

Geometry2D::Manifold PolygonPolygon(const Geometry2D::Part& a, const Geometry2D::Part& b, float skin, bool wantPoints) {
    Geometry2D::Manifold m;
    int edgeA = 0, edgeB = 0;
    const float sepA = MaxSeparation(a, b, edgeA);
    if (sepA > skin) {
        m.depth = -sepA;
        return m;
    }
    const float sepB = MaxSeparation(b, a, edgeB);
    if (sepB > skin) {
        m.depth = -sepB;
        return m;
    }
    // Prefer a's face unless b's is clearly better, so resting contacts keep their face.
    const bool flip = sepB > sepA + 0.0005f;
    // ref owns the face that gives the normal; inc is the other polygon, whose edge is clipped
    // against that face to find the points.
    const Geometry2D::Part& ref = flip ? b : a;
    const Geometry2D::Part& inc = flip ? a : b;
    const int edge = flip ? edgeB : edgeA;
    const float sep = flip ? sepB : sepA;
    const Vector2 refNormal = ref.normals[edge];
    m.touching = true;
    m.depth = -sep;
    // The face normal points out of ref. When ref is b it is turned round, so the result still
    // points from a to b.
    m.normal = flip ? -refNormal : refNormal;
    if (!wantPoints) return m;

    const int nr = static_cast<int>(ref.verts.size());
    const int ni = static_cast<int>(inc.verts.size());
    // The incident edge is the one facing ref's face most directly, the one whose normal has the
    // smallest dot product with refNormal.
    int incEdge = 0;
    float minDot = kInf;
    for (int i = 0; i < ni; ++i) {
        const float d = Dot(refNormal, inc.normals[i]);
        if (d < minDot) {
            minDot = d;
            incEdge = i;
        }
    }
    const Vector2 incident[2] = {inc.verts[incEdge], inc.verts[(incEdge + 1) % ni]};
    const Vector2 v1 = ref.verts[edge];
    const Vector2 v2 = ref.verts[(edge + 1) % nr];
    const Vector2 tangent = Unit(v2 - v1);
    Vector2 clip1[2], clip2[2];
    // The two clips cut the incident edge to the stretch beside the face, first at v1 and then at
    // v2. The first uses the negated tangent because ClipSegment keeps the side below the offset.
    int count = ClipSegment(incident, clip1, -tangent, -Dot(tangent, v1));
    if (count == 2) count = ClipSegment(clip1, clip2, tangent, Dot(tangent, v2));
    if (count == 2) {
        for (int i = 0; i < 2; ++i) {
            const float s = Dot(refNormal, clip2[i] - v1);
            // s is the height above the face, negative when sunk in. Taking off half of it puts
            // the point midway between the surfaces: a vertex 0.1 deep moves 0.05 outward.
            if (s <= skin) m.points[m.pointCount++] = clip2[i] - refNormal * (s * 0.5f);
        }
    }
    if (m.pointCount == 0) {
        // Degenerate clip (a corner on a corner): the incident vertex deepest along the face.
        Vector2 best = inc.verts[0];
        float bestS = kInf;
        for (const Vector2& v : inc.verts) {
            const float s = Dot(refNormal, v - v1);
            if (s < bestS) {
                bestS = s;
                best = v;
            }
        }
        m.points[0] = best - refNormal * (bestS * 0.5f);
        m.pointCount = 1;
    }
    return m;
}

// Solves t*t + 2*k*t + b = 0 for the distance, which holds only for a direction of unit length. A
// ray that starts inside or on the circle hits at distance 0 with the normal facing back along it.
Geometry2D::RayHit RayCircle(const Geometry2D::Part& c, Vector2 o, Vector2 d, float maxDistance) {
    Geometry2D::RayHit h;
    const Vector2 s = o - c.center;
    const float b = Dot(s, s) - c.radius * c.radius;
    if (b <= 0) {
        h.hit = true;
        h.distance = 0;
        h.normal = -d;
        return h;
    }
    const float k = Dot(s, d);
    const float disc = k * k - b;
    if (disc < 0) return h;
    // The smaller root is the entry point. From 3 units away, straight at a circle of radius 1: b
    // = 8, k = -3, disc = 1, so t = 2.
    const float t = -k - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return h;
    h.hit = true;
    h.distance = t;
    h.normal = Unit(s + d * t);
    return h;
}

// Narrows the stretch [lower, upper] of the ray that lies behind every edge. Edges the ray heads
// into raise lower, edges it leaves through cut upper, and the ray misses once the stretch is
// empty.
Geometry2D::RayHit RayPolygon(const Geometry2D::Part& p, Vector2 o, Vector2 d, float maxDistance) {
    Geometry2D::RayHit h;
    float lower = 0, upper = maxDistance;
    int index = -1;
    const int n = static_cast<int>(p.verts.size());
    for (int i = 0; i < n; ++i) {
        const float num = Dot(p.normals[i], p.verts[i] - o);
        const float den = Dot(p.normals[i], d);
        // A ray parallel to the edge never crosses its line, so it misses if it starts on the
        // outer side; otherwise this edge sets no limit.
        if (den == 0) {
            if (num < 0) return h;
        } else if (den < 0 && num < lower * den) {
            // The test compared products rather than quotients; since den is negative, num < lower
            // * den means num / den is above lower.
            lower = num / den;
            index = i;
        } else if (den > 0 && num < upper * den) {
            upper = num / den;
        }
        if (upper < lower) return h;
    }
    h.hit = true;
    // No edge raised lower above 0, so the ray starts in the polygon or on its border.
    if (index < 0) {
        h.distance = 0;
        h.normal = -d;
    } else {
        h.distance = lower;
        h.normal = p.normals[index];
    }
    return h;
}

}  // namespace

// The axes keep their scale as length, so a scale of 2 turned 90 degrees about z gives ex = (0,
// 2). Dropping z flattens any tilt out of the plane onto it.
Geometry2D::Frame Geometry2D::FrameOf(const Transform& t) {
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    const Vector3 s = t.lossyScale();
    const Vector3 ex = q * Vector3(s.x, 0, 0);
    const Vector3 ey = q * Vector3(0, s.y, 0);
    Frame f;
    f.o = {p.x, p.y};
    f.ex = {ex.x, ex.y};
    f.ey = {ey.x, ey.y};
    return f;
}

void Geometry2D::SetCircle(Part& part, Vector2 center, float radius) {
    part.circle = true;
    part.center = center;
    part.radius = radius < 0 ? -radius : radius;
    // Parts are reused between builds, so a former polygon's vertices must go.
    part.verts.clear();
    part.normals.clear();
}

void Geometry2D::SetBox(Part& part, Vector2 center, Vector2 halfX, Vector2 halfY) {
    // The corners run counter-clockwise when halfY lies to the left of halfX; for the mirrored
    // case SetPolygon turns them round.
    const Vector2 pts[4] = {center - halfX - halfY, center + halfX - halfY, center + halfX + halfY,
                            center - halfX + halfY};
    SetPolygon(part, pts, 4);
}

// Expects the points of a convex polygon in order, in either direction. Neighbouring repeats are
// dropped first, since an edge without length would have a zero normal.
void Geometry2D::SetPolygon(Part& part, const Vector2* points, int count) {
    part.circle = false;
    part.radius = 0;
    part.verts.clear();
    for (int i = 0; i < count; ++i) {
        if (!part.verts.empty() && Same(part.verts.back(), points[i])) continue;
        part.verts.push_back(points[i]);
    }
    while (part.verts.size() > 1 && Same(part.verts.back(), part.verts.front())) part.verts.pop_back();
    // Mirrored shapes arrive clockwise, and Perp would then give normals that point inward. An
    // empty list has area 0 and does not enter, so size() - 1 cannot wrap.
    if (SignedArea(part.verts) < 0) {
        for (size_t i = 0, j = part.verts.size() - 1; i < j; ++i, --j) std::swap(part.verts[i], part.verts[j]);
    }
    const size_t n = part.verts.size();
    part.normals.resize(n);
    Vector2 sum{0, 0};
    for (size_t i = 0; i < n; ++i) {
        part.normals[i] = Unit(Perp(part.verts[(i + 1) % n] - part.verts[i]));
        sum += part.verts[i];
    }
    part.center = n ? sum / static_cast<float>(n) : Vector2(0, 0);
    // A polygon without area has no face to push along: treat it as invalid.
    if (n >= 3 && std::fabs(SignedArea(part.verts)) <= 1e-12f) {
        // The centre stays set, so PartBox still has a place for this part's box.
        part.verts.clear();
        part.normals.clear();
    }
}

void Geometry2D::Finish(Shape& shape) {
    shape.empty = true;
    Aabb b{kInf, kInf, -kInf, -kInf};
    for (Part& p : shape.parts) {
        PartBox(p);
        if (!p.valid()) continue;
        shape.empty = false;
        if (p.box.minX < b.minX) b.minX = p.box.minX;
        if (p.box.minY < b.minY) b.minY = p.box.minY;
        if (p.box.maxX > b.maxX) b.maxX = p.box.maxX;
        if (p.box.maxY > b.maxY) b.maxY = p.box.maxY;
    }
    // An empty shape still gets a finite box, a point at its first part's centre or at the origin,
    // instead of the infinite starting values.
    if (shape.empty) {
        const Vector2 c = shape.parts.empty() ? Vector2(0, 0) : shape.parts[0].center;
        b = {c.x, c.y, c.x, c.y};
    }
    shape.box = b;
}

// Half the sum of the edge cross products, positive for counter-clockwise order: the unit square
// from the origin sums to 2 and gives 1.
float Geometry2D::SignedArea(const std::vector<Vector2>& polygon) {
    const size_t n = polygon.size();
    float a = 0;
    for (size_t i = 0; i < n; ++i) a += Cross(polygon[i], polygon[(i + 1) % n]);
    return a * 0.5f;
}

bool Geometry2D::IsConvex(const std::vector<Vector2>& polygon) {
    const size_t n = polygon.size();
    if (n < 3) return true;
    const float sign = SignedArea(polygon) < 0 ? -1.0f : 1.0f;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = polygon[i], b = polygon[(i + 1) % n], c = polygon[(i + 2) % n];
        // Each corner must turn the way the whole outline winds. The small tolerance lets nearly
        // straight corners pass.
        if (Cross(b - a, c - b) * sign < -1e-7f) return false;
    }
    return true;
}

// Cuts off one ear at a time, a convex corner whose triangle holds no other vertex, until three
// points remain. The list is taken by value because it is used up, and triangles are added to out
// without clearing it. From n points, at least three, come n - 2 triangles.
void Geometry2D::Triangulate(std::vector<Vector2> poly, std::vector<std::array<Vector2, 3>>& out) {
    if (SignedArea(poly) < 0) {
        for (size_t i = 0, j = poly.size() - 1; i < j; ++i, --j) std::swap(poly[i], poly[j]);
    }
    auto inside = [](Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
        return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
    };
    while (poly.size() > 3) {
        const size_t n = poly.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            const Vector2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
            if (Cross(b - a, c - b) <= 0) continue;  // reflex or flat corner
            bool ear = true;
            for (size_t j = 0; j < n && ear; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                if (inside(poly[j], a, b, c)) ear = false;
            }
            if (!ear) continue;
            out.push_back({a, b, c});
            poly.erase(poly.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        // A pass without an ear would repeat forever, so the rest goes to the fan below.
        if (!clipped) break;
    }
    if (poly.size() >= 3) {
        // The last triangle, or a fan over what could not be clipped (self-crossing input).
        for (size_t i = 1; i + 1 < poly.size(); ++i) out.push_back({poly[0], poly[i], poly[i + 1]});
    }
}

Geometry2D::Manifold Geometry2D::Collide(const Part& a, const Part& b, float skin, bool wantPoints) {
    if (a.circle && b.circle) return CircleCircle(a, b, skin, wantPoints);
    if (!a.circle && b.circle) return PolygonCircle(a, b, skin, wantPoints);
    if (a.circle && !b.circle) {
        Manifold m = PolygonCircle(b, a, skin, wantPoints);
        // PolygonCircle answers from polygon to circle, but here a is the circle, so the normal is
        // reversed.
        m.normal = -m.normal;
        return m;
    }
    return PolygonPolygon(a, b, skin, wantPoints);
}

Geometry2D::Manifold Geometry2D::Collide(const Shape& a, const Shape& b, float skin, bool wantPoints) {
    Manifold best;
    if (a.empty || b.empty || !a.box.Overlaps(b.box, skin)) return best;
    bool any = false;
    for (const Part& pa : a.parts) {
        if (!pa.valid()) continue;
        for (const Part& pb : b.parts) {
            if (!pb.valid() || !pa.box.Overlaps(pb.box, skin)) continue;
            Manifold m = Collide(pa, pb, skin, wantPoints);
            // The deepest touching pair stands for the whole shape. The any flag lets the first
            // touching pair in whatever depth best holds by then, and after that a pair that only
            // came near cannot replace it.
            if (m.touching && (!any || m.depth > best.depth)) {
                best = m;
                any = true;
            } else if (!any && m.depth > best.depth) {
                best = m;
            }
        }
    }
    return best;
}

// Points on the border count as inside. For a polygon, being in front of a single edge is enough
// to rule the point out.
bool Geometry2D::Contains(const Part& part, Vector2 p) {
    if (!part.valid()) return false;
    if (part.circle) return (p - part.center).sqrMagnitude() <= part.radius * part.radius;
    for (size_t i = 0; i < part.verts.size(); ++i) {
        if (Dot(part.normals[i], p - part.verts[i]) > 0) return false;
    }
    return true;
}

bool Geometry2D::Contains(const Shape& shape, Vector2 p) {
    if (shape.empty || p.x < shape.box.minX || p.x > shape.box.maxX || p.y < shape.box.minY || p.y > shape.box.maxY) {
        return false;
    }
    for (const Part& part : shape.parts) {
        if (Contains(part, p)) return true;
    }
    return false;
}

// dir must have unit length, for the circle formula and for the result to be a distance.
Geometry2D::RayHit Geometry2D::Raycast(const Part& part, Vector2 origin, Vector2 dir, float maxDistance) {
    if (!part.valid()) return {};
    return part.circle ? RayCircle(part, origin, dir, maxDistance) : RayPolygon(part, origin, dir, maxDistance);
}

Geometry2D::RayHit Geometry2D::Raycast(const Shape& shape, Vector2 origin, Vector2 dir, float maxDistance) {
    RayHit best;
    if (shape.empty) return best;
    for (const Part& part : shape.parts) {
        RayHit h = Raycast(part, origin, dir, maxDistance);
        // The nearest hit wins, and on a tie the earlier part. Where parts overlap, as in a
        // capsule, this gives the outer surface the ray meets first.
        if (h.hit && (!best.hit || h.distance < best.distance)) best = h;
    }
    return best;
}

}  // namespace eng
