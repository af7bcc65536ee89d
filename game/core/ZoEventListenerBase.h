#pragma once

namespace game {

// Marker base of every event-bus listener; the bus keeps listeners by this type.
class ZoEventListenerBase {
public:
    ZoEventListenerBase() = default;
    ZoEventListenerBase(const ZoEventListenerBase&) {}
    ZoEventListenerBase& operator=(const ZoEventListenerBase&) { return *this; }
    // A listener that dies still registered is dropped from the bus, so a raise never
    // reaches freed memory.
    virtual ~ZoEventListenerBase();
};

}  // namespace game
