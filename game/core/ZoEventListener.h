#pragma once
#include "game/core/ZoEventListenerBase.h"

namespace game {

// Implemented by whatever handles events of type T on the bus.
template <class T>
class ZoEventListener : public ZoEventListenerBase {
public:
    virtual void OnZoEvent(T eventType) = 0;
};

}  // namespace game
