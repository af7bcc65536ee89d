/*
 * Turns a capsule's size and direction into world parts for the collision code. BuildShape reads
 * the axis vectors of the frame, which already carry rotation and scale, and fills one circle or a
 * box with two circles. ShapeValuesChanged compares the values with the stored copies, and a
 * difference is what lets the base class build again.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include "engine/reflect/TypeBuilder.h"

namespace eng {

void CapsuleCollider2D::Reflect(TypeBuilder<CapsuleCollider2D>& t) {
    t.Field("size", &CapsuleCollider2D::size).Field("direction", &CapsuleCollider2D::direction);
}

void CapsuleCollider2D::BuildShape(const Geometry2D::Frame& frame, Geometry2D::Shape& out) const {
    const bool vertical = direction != CapsuleDirection2D::Horizontal;
    const Vector2 across = vertical ? frame.ex : frame.ey;
    const Vector2 along = vertical ? frame.ey : frame.ex;
    const float width = Mathf::Abs(vertical ? size->x : size->y);
    const float length = Mathf::Abs(vertical ? size->y : size->x);
    const float radius = width * 0.5f * across.magnitude();
    // The round ends count toward the length, so the radius comes off each half. An unscaled
    // vertical 0.5 by 1 has radius 0.25 and halfSeg 0.25.
    const float halfSeg = Mathf::Max(0.0f, length * 0.5f * along.magnitude() - radius);
    const Vector2 c = frame.Point(offset);
    if (halfSeg <= 0.0f) {
        out.parts.resize(1);
        Geometry2D::SetCircle(out.parts[0], c, radius);
        return;
    }
    const Vector2 alongDir = along.normalized();
    const Vector2 acrossDir = across.normalized();
    out.parts.resize(3);
    Geometry2D::SetBox(out.parts[0], c, acrossDir * radius, alongDir * halfSeg);
    Geometry2D::SetCircle(out.parts[1], c - alongDir * halfSeg, radius);
    Geometry2D::SetCircle(out.parts[2], c + alongDir * halfSeg, radius);
}

bool CapsuleCollider2D::ShapeValuesChanged() const {
    if (SameBits(builtSize_, size) && builtDirection_ == direction) return false;
    builtSize_ = size;
    builtDirection_ = direction;
    return true;
}

ENG_REGISTER(CapsuleCollider2D, Collider2D)

}  // namespace eng
