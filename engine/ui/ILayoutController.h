#pragma once

namespace eng {

// Sets rectangles during the layout pass, top-down (parents before children).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

}  // namespace eng
