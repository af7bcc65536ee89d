/*
 * Builds a collider's shape as a single box from its size and offset, using absolute half extents,
 * so size (-2, 4) gives 1 and 2.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/reflect/TypeBuilder.h"

namespace eng {

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) { t.Field("size", &BoxCollider2D::size); }

void BoxCollider2D::BuildShape(const Geometry2D::Frame& frame, Geometry2D::Shape& out) const {
    out.parts.resize(1);
    const Vector2 half(Mathf::Abs(size->x) * 0.5f, Mathf::Abs(size->y) * 0.5f);
    Geometry2D::SetBox(out.parts[0], frame.Point(offset), frame.Direction({half.x, 0}), frame.Direction({0, half.y}));
}

// Stores the size it compares, so each change is reported once.
bool BoxCollider2D::ShapeValuesChanged() const {
    if (SameBits(builtSize_, size)) return false;
    builtSize_ = size;
    return true;
}

ENG_REGISTER(BoxCollider2D, Collider2D)

}  // namespace eng
