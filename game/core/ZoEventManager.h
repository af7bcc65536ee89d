#pragma once
#include <cstddef>
#include <typeindex>
#include <typeinfo>

#include "game/core/ZoEventListener.h"
#include "game/core/ZoEventListenerBase.h"

namespace game {

// Static publish-and-subscribe bus keyed by the event's type. Listeners are held and
// compared by identity and called in registration order. Main thread only.
class ZoEventManager {
public:
    // Appends the listener unless that very object is registered for T already.
    template <class T>
    static void AddListener(ZoEventListener<T>& listener) {
        Add(std::type_index(typeid(T)), &static_cast<ZoEventListenerBase&>(listener));
    }
    // Removes it; the entry of T goes when its list becomes empty.
    template <class T>
    static void RemoveListener(ZoEventListener<T>& listener) {
        Remove(std::type_index(typeid(T)), &static_cast<ZoEventListenerBase&>(listener));
    }
    // Calls every listener of T with its own copy of the value. The walk goes by position
    // over the live list: a listener added during the raise is called in it too, and a
    // listener removed during it is not called afterwards without making a later one be skipped.
    // A listener may raise again from inside; that raise runs to its end first.
    template <class T>
    static void TriggerEvent(T newEvent) {
        Cursor cursor(std::type_index(typeid(T)));
        for (cursor.position = 0;; ++cursor.position) {
            ZoEventListenerBase* listener = ListenerAt(cursor.type, cursor.position);
            if (!listener) break;
            static_cast<ZoEventListener<T>*>(listener)->OnZoEvent(newEvent);
        }
    }

    static bool SubscriptionExists(std::type_index type, const ZoEventListenerBase* receiver);
    // Whether the bus holds an entry (a non-empty list) for the type.
    static bool HasEntry(std::type_index type);
    static int ListenerCount(std::type_index type);

    // Test-only: forgets every subscription.
    static void ResetForTests();

private:
    friend class ZoEventListenerBase;

    // One per running raise, so removals can keep its position on the right listener.
    struct Cursor {
        explicit Cursor(std::type_index t);
        ~Cursor();
        Cursor(const Cursor&) = delete;
        Cursor& operator=(const Cursor&) = delete;
        std::type_index type;
        std::ptrdiff_t position = 0;
    };

    static void Add(std::type_index type, ZoEventListenerBase* listener);
    static void Remove(std::type_index type, ZoEventListenerBase* listener);
    static void RemoveEverywhere(ZoEventListenerBase* listener);
    static ZoEventListenerBase* ListenerAt(std::type_index type, std::ptrdiff_t position);
};

}  // namespace game
