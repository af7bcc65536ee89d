#pragma once

namespace eng {

// Pixel layouts of a render texture (kept as data; the headless build draws nothing).
enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, ARGBHalf = 2, RFloat = 3, R8 = 4 };

}  // namespace eng
