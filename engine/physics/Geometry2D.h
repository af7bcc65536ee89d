#pragma once
#include <array>
#include <vector>

#include "engine/core/Vector2.h"

namespace eng {

class Transform;

// World-space shapes and the exact tests between them. A collider's world shape is a
// list of parts, each a circle or a convex polygon (counter-clockwise); capsules and
// concave polygons are several parts.
class Geometry2D {
public:
    // A 2D affine map: o + ex * x + ey * y.
    struct Frame {
        Vector2 o{0, 0};
        Vector2 ex{1, 0};
        Vector2 ey{0, 1};
        Vector2 Point(Vector2 p) const { return {o.x + ex.x * p.x + ey.x * p.y, o.y + ex.y * p.x + ey.y * p.y}; }
        Vector2 Direction(Vector2 v) const { return {ex.x * v.x + ey.x * v.y, ex.y * v.x + ey.y * v.y}; }
        float Det() const { return ex.x * ey.y - ex.y * ey.x; }
    };

    struct Aabb {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool Overlaps(const Aabb& o, float margin) const {
            return minX <= o.maxX + margin && o.minX <= maxX + margin && minY <= o.maxY + margin &&
                   o.minY <= maxY + margin;
        }
    };

    struct Part {
        bool circle = false;
        Vector2 center{0, 0};  // circles; the centroid of polygons
        float radius = 0;
        std::vector<Vector2> verts;    // counter-clockwise
        std::vector<Vector2> normals;  // outward, normals[i] belongs to the edge verts[i] -> verts[i+1]
        Aabb box;
        bool valid() const { return circle ? radius >= 0 : verts.size() >= 3; }
    };

    struct Shape {
        std::vector<Part> parts;
        Aabb box;
        bool empty = true;  // no valid part
    };

    // Normal points from the first shape toward the second. depth > 0 is penetration,
    // depth < 0 the gap on the best separating axis.
    struct Manifold {
        bool touching = false;
        float depth = -1e30f;
        Vector2 normal{0, 1};
        int pointCount = 0;
        std::array<Vector2, 2> points{};
    };

    struct RayHit {
        bool hit = false;
        float distance = 0;
        Vector2 normal{0, 0};
    };

    // The transform's world position, rotation and lossy scale as a 2D map (z dropped).
    static Frame FrameOf(const Transform& t);

    static void SetCircle(Part& part, Vector2 center, float radius);
    // A box from its centre and half-axes (a parallelogram under skewing parents).
    static void SetBox(Part& part, Vector2 center, Vector2 halfX, Vector2 halfY);
    // Any winding; duplicate points are dropped; fewer than 3 points leaves an invalid part.
    static void SetPolygon(Part& part, const Vector2* points, int count);
    // Parts' boxes, the shape's box and its empty flag.
    static void Finish(Shape& shape);

    static bool IsConvex(const std::vector<Vector2>& polygon);
    static float SignedArea(const std::vector<Vector2>& polygon);
    // Ear clipping into triangles (counter-clockwise); a polygon it cannot clip is fanned.
    static void Triangulate(std::vector<Vector2> polygon, std::vector<std::array<Vector2, 3>>& out);

    // touching: depth >= -skin.
    static Manifold Collide(const Part& a, const Part& b, float skin, bool wantPoints);
    // The deepest pair of parts decides; touching when any pair touches.
    static Manifold Collide(const Shape& a, const Shape& b, float skin, bool wantPoints);

    static bool Contains(const Part& part, Vector2 point);
    static bool Contains(const Shape& shape, Vector2 point);

    // dir is a unit vector. A ray starting inside reports distance 0 and the normal -dir.
    static RayHit Raycast(const Part& part, Vector2 origin, Vector2 dir, float maxDistance);
    static RayHit Raycast(const Shape& shape, Vector2 origin, Vector2 dir, float maxDistance);
};

}  // namespace eng
