#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace eng {

// One or more closed paths of points around the offset. A convex path is one part; a
// concave path is cut into triangles (a self-crossing path gives a rough shape).
class PolygonCollider2D final : public Collider2D {
public:
    PolygonCollider2D();

    // The first path.
    std::vector<Vector2> points;

    int pathCount() const { return 1 + static_cast<int>(extraPaths_.size()); }
    // At least one path stays; 0 empties the first.
    void SetPathCount(int count);
    // Empty for an index out of range.
    std::vector<Vector2> GetPath(int index) const;
    // Grows the path count when index is past the end; a negative index is refused.
    void SetPath(int index, const std::vector<Vector2>& path);
    int GetTotalPointCount() const;

    static void Reflect(TypeBuilder<PolygonCollider2D>& t);

protected:
    void BuildShape(const Geometry2D::Frame& frame, Geometry2D::Shape& out) const override;
    bool ShapeValuesChanged() const override;
    bool ValuesWatched() const override { return false; }  // its points are a plain list

private:
    std::vector<std::vector<Vector2>> extraPaths_;

    mutable std::vector<Vector2> builtPoints_;
    mutable std::vector<std::vector<Vector2>> builtExtra_;
    mutable bool built_ = false;
    mutable std::vector<std::vector<Vector2>> pieces_;  // convex, local space
};

}  // namespace eng
