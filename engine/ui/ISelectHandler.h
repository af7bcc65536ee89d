#pragma once

namespace eng {

class BaseEventData;

// This object became the event system's selection.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& eventData) = 0;
};

}  // namespace eng
