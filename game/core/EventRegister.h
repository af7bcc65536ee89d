#pragma once
#include "game/core/ZoEventListener.h"
#include "game/core/ZoEventManager.h"

namespace game {

// Start and stop operations for any listener: EventRegister::ZoEventStartListening<GameplayEvent>(*this).
class EventRegister {
public:
    template <class T>
    static void ZoEventStartListening(ZoEventListener<T>& caller) {
        ZoEventManager::AddListener<T>(caller);
    }
    template <class T>
    static void ZoEventStopListening(ZoEventListener<T>& caller) {
        ZoEventManager::RemoveListener<T>(caller);
    }
};

}  // namespace game
