#pragma once

namespace eng {

class RectTransform;

// The sizes a rectangle's layout elements ask for (axis 0 horizontal, 1 vertical).
// Among active, enabled elements of the object the highest priority with a value of
// 0 or more wins; ties take the largest. No element: 0.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    // Never below the min size.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
};

}  // namespace eng
