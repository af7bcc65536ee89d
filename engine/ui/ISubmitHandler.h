#pragma once

namespace eng {

class BaseEventData;

// The submit action (Enter, a pad's A) went to the selected object.
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(BaseEventData& eventData) = 0;
};

}  // namespace eng
