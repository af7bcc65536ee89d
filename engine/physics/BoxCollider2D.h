#pragma once
#include "engine/physics/Collider2D.h"

namespace eng {

// A rectangle of size around the offset, turned with the transform.
class BoxCollider2D final : public Collider2D {
public:
    Watched<Vector2> size = Vector2(1, 1);

    static void Reflect(TypeBuilder<BoxCollider2D>& t);

protected:
    void BuildShape(const Geometry2D::Frame& frame, Geometry2D::Shape& out) const override;
    bool ShapeValuesChanged() const override;

private:
    mutable Vector2 builtSize_{-1, -1};
};

}  // namespace eng
