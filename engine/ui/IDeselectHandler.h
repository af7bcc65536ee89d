#pragma once

namespace eng {

class BaseEventData;

// This object stopped being the event system's selection.
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};

}  // namespace eng
