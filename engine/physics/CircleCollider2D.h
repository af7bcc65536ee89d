#pragma once
#include "engine/physics/Collider2D.h"

namespace eng {

// A circle around the offset; its radius grows with the larger of the x and y scales.
class CircleCollider2D final : public Collider2D {
public:
    Watched<float> radius = 0.5f;

    static void Reflect(TypeBuilder<CircleCollider2D>& t);

protected:
    void BuildShape(const Geometry2D::Frame& frame, Geometry2D::Shape& out) const override;
    bool ShapeValuesChanged() const override;

private:
    mutable float builtRadius_ = -1;
};

}  // namespace eng
