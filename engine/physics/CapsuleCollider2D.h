#pragma once
#include "engine/physics/Collider2D.h"

namespace eng {

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

// A box of size with round ends along its direction: two circles joined by a box. When
// the length is less than the width it is a circle of that width.
class CapsuleCollider2D final : public Collider2D {
public:
    Watched<Vector2> size = Vector2(0.5f, 1.0f);
    Watched<CapsuleDirection2D> direction = CapsuleDirection2D::Vertical;

    static void Reflect(TypeBuilder<CapsuleCollider2D>& t);

protected:
    void BuildShape(const Geometry2D::Frame& frame, Geometry2D::Shape& out) const override;
    bool ShapeValuesChanged() const override;

private:
    mutable Vector2 builtSize_{-1, -1};
    mutable CapsuleDirection2D builtDirection_ = CapsuleDirection2D::Vertical;
};

}  // namespace eng
