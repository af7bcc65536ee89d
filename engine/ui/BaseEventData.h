#pragma once

namespace eng {

class EventSystem;

// What every UI event carries. Pointers in events are valid for the call only.
class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system = nullptr) : eventSystem(system) {}
    virtual ~BaseEventData() = default;

    EventSystem* eventSystem = nullptr;
    // A handler that marks the event used tells later handlers it was dealt with.
    bool used = false;
    void Use() { used = true; }
};

}  // namespace eng
