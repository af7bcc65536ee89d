#pragma once

namespace eng {

class PointerEventData;

// A press and release over the same object: the click.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace eng
