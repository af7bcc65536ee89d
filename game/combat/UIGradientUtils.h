#pragma once
#include <array>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace game {

// Small helpers of the text gradient: an angle's direction, a rectangle's position matrix
// and the corners of a glyph quad in vertex order.
class UIGradientUtils {
public:
    // Maps a point of the unit square into a rectangle (and back).
    struct Matrix2x3 {
        float m00 = 1.0f, m01 = 0.0f, m02 = 0.0f;
        float m10 = 0.0f, m11 = 1.0f, m12 = 0.0f;
        eng::Vector2 operator*(const eng::Vector2& v) const {
            return {m00 * v.x + m01 * v.y + m02, m10 * v.x + m11 * v.y + m12};
        }
    };

    // Top-left, top-right, bottom-right, bottom-left, as a label's glyph quads are built.
    static constexpr std::array<eng::Vector2, 4> VertexPositions{
        eng::Vector2{0.0f, 1.0f}, eng::Vector2{1.0f, 1.0f}, eng::Vector2{1.0f, 0.0f}, eng::Vector2{0.0f, 0.0f}};

    // (cos a, sin a) for a in degrees.
    static eng::Vector2 RotationDir(float angleDegrees);
    static Matrix2x3 LocalPositionMatrix(const eng::Rect& rect, const eng::Vector2& dir);
};

}  // namespace game
