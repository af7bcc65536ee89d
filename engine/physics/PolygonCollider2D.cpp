/*
 * Turns the collider's outlines into convex pieces and places them in the world as the parts of
 * one shape. Path 0 lives in points and path i in extraPaths_[i - 1]. The pieces are cached in
 * local coordinates beside copies of the paths they came from, so BuildShape cuts again only after
 * an edit and otherwise just maps the cached corners through the frame.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"

namespace eng {

namespace {
bool SamePoints(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
    if (a.size() != b.size()) return false;
    // Exact comparison, so the smallest edit counts; a NaN coordinate never equals itself and
    // forces a rebuild on each check.
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    }
    return true;
}

// A convex path stays one piece and any other is cut into triangles; under three points it adds
// nothing.
void AddPieces(const std::vector<Vector2>& path, std::vector<std::vector<Vector2>>& pieces) {
    if (path.size() < 3) return;
    if (Geometry2D::IsConvex(path)) {
        pieces.push_back(path);
        return;
    }
    std::vector<std::array<Vector2, 3>> tris;
    Geometry2D::Triangulate(path, tris);
    for (const auto& t : tris) pieces.push_back({t[0], t[1], t[2]});
}
}  // namespace

PolygonCollider2D::PolygonCollider2D() : points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider2D::Reflect(TypeBuilder<PolygonCollider2D>& t) {
    t.Field("points", &PolygonCollider2D::points).Field("extraPaths", &PolygonCollider2D::extraPaths_);
}

void PolygonCollider2D::SetPathCount(int count) {
    if (count <= 0) {
        points.clear();
        extraPaths_.clear();
        return;
    }
    // Path 0 is left as it is: a count of 3 keeps two extra paths, and added ones start empty.
    extraPaths_.resize(static_cast<size_t>(count - 1));
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
    if (index == 0) return points;
    if (index < 0 || index >= pathCount()) return {};
    return extraPaths_[static_cast<size_t>(index - 1)];
}

void PolygonCollider2D::SetPath(int index, const std::vector<Vector2>& path) {
    if (index < 0) {
        Log::Error("PolygonCollider2D.SetPath: the path index must not be negative");
        return;
    }
    if (index == 0) {
        points = path;
        return;
    }
    // Grows to fit: SetPath(3, ...) with only path 0 present makes three extras and fills the
    // last, leaving paths 1 and 2 empty.
    if (index >= pathCount()) SetPathCount(index + 1);
    extraPaths_[static_cast<size_t>(index - 1)] = path;
}

int PolygonCollider2D::GetTotalPointCount() const {
    size_t n = points.size();
    for (const auto& p : extraPaths_) n += p.size();
    return static_cast<int>(n);
}

// Also refreshes the cache, so a change is reported once: the next call compares against the new
// copies. built_ makes the first call cut the pieces even when the paths are empty.
bool PolygonCollider2D::ShapeValuesChanged() const {
    if (built_ && SamePoints(builtPoints_, points) && builtExtra_.size() == extraPaths_.size()) {
        bool same = true;
        for (size_t i = 0; i < extraPaths_.size() && same; ++i) same = SamePoints(builtExtra_[i], extraPaths_[i]);
        if (same) return false;
    }
    builtPoints_ = points;
    builtExtra_ = extraPaths_;
    built_ = true;
    pieces_.clear();
    AddPieces(points, pieces_);
    for (const auto& p : extraPaths_) AddPieces(p, pieces_);
    return true;
}

void PolygonCollider2D::BuildShape(const Geometry2D::Frame& frame, Geometry2D::Shape& out) const {
    // Must come before pieces_ is read, since points can be edited directly.
    ShapeValuesChanged();
    out.parts.resize(pieces_.empty() ? 1 : pieces_.size());
    if (pieces_.empty()) {
        // No usable path: an invalid part that still places the bounds at the offset.
        Geometry2D::SetPolygon(out.parts[0], nullptr, 0);
        out.parts[0].center = frame.Point(offset);
        return;
    }
    Vector2 world[64];
    std::vector<Vector2> big;
    for (size_t i = 0; i < pieces_.size(); ++i) {
        const auto& piece = pieces_[i];
        Vector2* dst = world;
        if (piece.size() > 64) {
            big.resize(piece.size());
            dst = big.data();
        }
        // The offset is added in local space, before the frame is applied.
        for (size_t k = 0; k < piece.size(); ++k) dst[k] = frame.Point(piece[k] + offset);
        Geometry2D::SetPolygon(out.parts[i], dst, static_cast<int>(piece.size()));
    }
}

ENG_REGISTER(PolygonCollider2D, Collider2D)

}  // namespace eng
