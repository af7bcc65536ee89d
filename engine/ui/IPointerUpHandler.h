#pragma once

namespace eng {

class PointerEventData;

// The pointer that went down over this object was released (anywhere).
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace eng
