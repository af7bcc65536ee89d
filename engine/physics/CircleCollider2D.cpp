/*
 * Builds a single world circle from the radius and the frame, and tells the base class when the
 * radius differs from the one last built.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/reflect/TypeBuilder.h"

namespace eng {

void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& t) { t.Field("radius", &CircleCollider2D::radius); }

void CircleCollider2D::BuildShape(const Geometry2D::Frame& frame, Geometry2D::Shape& out) const {
    out.parts.resize(1);
    // A circle cannot become an ellipse, so one factor serves both axes: radius 0.5 under scales 2
    // and 3 gives 1.5.
    const float scale = Mathf::Max(frame.ex.magnitude(), frame.ey.magnitude());
    Geometry2D::SetCircle(out.parts[0], frame.Point(offset), Mathf::Abs(radius) * scale);
}

bool CircleCollider2D::ShapeValuesChanged() const {
    if (builtRadius_ == radius) return false;
    builtRadius_ = radius;
    return true;
}

ENG_REGISTER(CircleCollider2D, Collider2D)

}  // namespace eng
