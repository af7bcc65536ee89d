/*
 * Fits a logical screen into a window with one scale for both axes, and maps window points back
 * through the resulting box.
 */
#include "engine/render/Letterbox.h"

#include "engine/core/Mathf.h"

namespace eng {

Rect Letterbox::Fit(Vector2 logical, Vector2 window) {
    if (logical.x <= 0.0f || logical.y <= 0.0f || window.x <= 0.0f || window.y <= 0.0f) return Rect();
    // The smaller ratio keeps both sides inside: 1920x1080 in a 1600x1200 window gives 1600x900 at
    // (0, 150).
    const float scale = Mathf::Min(window.x / logical.x, window.y / logical.y);
    // Whole pixels, so the picture is not smeared across a half-covered column.
    const float w = static_cast<float>(Mathf::RoundToInt(logical.x * scale));
    const float h = static_cast<float>(Mathf::RoundToInt(logical.y * scale));
    const float x = static_cast<float>(Mathf::FloorToInt((window.x - w) * 0.5f));
    const float y = static_cast<float>(Mathf::FloorToInt((window.y - h) * 0.5f));
    return Rect(x, y, w, h);
}

Vector2 Letterbox::WindowToLogical(const Rect& box, Vector2 logical, Vector2 p) {
    // Fit's empty box would divide by zero.
    if (box.width <= 0.0f || box.height <= 0.0f) return Vector2(0.0f, 0.0f);
    return Vector2((p.x - box.x) * logical.x / box.width, (p.y - box.y) * logical.y / box.height);
}

}  // namespace eng
