/*
 * Turns a gradient angle into a direction and a rectangle into the matrix that carries its points
 * to the unit square.
 */
#include "game/combat/UIGradientUtils.h"

#include "engine/core/Mathf.h"

namespace game {

eng::Vector2 UIGradientUtils::RotationDir(float angleDegrees) {
    const float a = angleDegrees * eng::Mathf::Deg2Rad;
    return {eng::Mathf::Cos(a), eng::Mathf::Sin(a)};
}

UIGradientUtils::Matrix2x3 UIGradientUtils::LocalPositionMatrix(const eng::Rect& rect, const eng::Vector2& dir) {
    // Turns by dir about the rectangle's centre and scales it to the unit square.
    const float cos = dir.x;
    const float sin = dir.y;
    // An empty side gets scale 0 instead of a division by zero.
    const float sx = rect.width != 0.0f ? 1.0f / rect.width : 0.0f;
    const float sy = rect.height != 0.0f ? 1.0f / rect.height : 0.0f;
    const float cx = rect.x + rect.width * 0.5f;
    const float cy = rect.y + rect.height * 0.5f;
    Matrix2x3 m;
    m.m00 = cos * sx;
    m.m01 = sin * sx;
    m.m10 = -sin * sy;
    m.m11 = cos * sy;
    // The offsets move the centre to (0.5, 0.5). Unrotated, x 10 and width 20 give -0.5, so 10
    // maps to 0 and 30 to 1.
    m.m02 = 0.5f - (m.m00 * cx + m.m01 * cy);
    m.m12 = 0.5f - (m.m10 * cx + m.m11 * cy);
    return m;
}

}  // namespace game
