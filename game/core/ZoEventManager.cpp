/*
 * Keeps the listener lists of the event bus, and keeps running raises correct while those lists
 * change. Each raise registers a Cursor holding its type and position, and asks ListenerAt for the
 * next listener until it gets null. Remove shifts the cursors of its type, and a dying listener
 * goes through RemoveEverywhere, so lists hold no dead pointers. An entry is erased together with
 * its last listener.
 */
#include "game/core/ZoEventManager.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace game {

namespace {
struct Bus {
    std::unordered_map<std::type_index, std::vector<ZoEventListenerBase*>> subscribersList;
    std::vector<void*> cursors;  // the running raises, innermost last
};
// Never destroyed: listeners with static storage may unregister during exit.
Bus& TheBus() {
    static Bus* bus = new Bus();
    return *bus;
}
}  // namespace

ZoEventListenerBase::~ZoEventListenerBase() { ZoEventManager::RemoveEverywhere(this); }

// The bus stores this object's address, which is why a Cursor cannot be copied.
ZoEventManager::Cursor::Cursor(std::type_index t) : type(t) { TheBus().cursors.push_back(this); }

ZoEventManager::Cursor::~Cursor() {
    auto& cursors = TheBus().cursors;
    auto it = std::find(cursors.begin(), cursors.end(), static_cast<void*>(this));
    if (it != cursors.end()) cursors.erase(it);
}

void ZoEventManager::Add(std::type_index type, ZoEventListenerBase* listener) {
    auto& list = TheBus().subscribersList[type];
    // The lookup does not change the map, so list stays valid, and a newly created entry is filled
    // at once.
    if (!SubscriptionExists(type, listener)) list.push_back(listener);
}

void ZoEventManager::Remove(std::type_index type, ZoEventListenerBase* listener) {
    Bus& bus = TheBus();
    auto entry = bus.subscribersList.find(type);
    if (entry == bus.subscribersList.end()) return;
    auto& list = entry->second;
    auto it = std::find(list.begin(), list.end(), listener);
    if (it == list.end()) return;
    const std::ptrdiff_t removed = it - list.begin();
    list.erase(it);
    // Raises of this type at or past the removed slot step back one, so the listener that
    // moved into the slot is not skipped.
    for (void* c : bus.cursors) {
        auto* cursor = static_cast<Cursor*>(c);
        // With A, B, C and B at position 1 removing itself, the cursor drops to 0 and the raise's
        // increment brings it to 1, where C now is. Removing slot 0 while there gives -1, which
        // the increment turns back into 0.
        if (cursor->type == type && removed <= cursor->position) cursor->position--;
    }
    if (list.empty()) bus.subscribersList.erase(entry);
}

void ZoEventManager::RemoveEverywhere(ZoEventListenerBase* listener) {
    // Types are collected first because Remove can erase a map entry, which would invalidate the
    // iterator of a loop over the map.
    std::vector<std::type_index> types;
    for (const auto& [type, list] : TheBus().subscribersList) {
        if (std::find(list.begin(), list.end(), listener) != list.end()) types.push_back(type);
    }
    for (const auto& type : types) Remove(type, listener);
}

ZoEventListenerBase* ZoEventManager::ListenerAt(std::type_index type, std::ptrdiff_t position) {
    Bus& bus = TheBus();
    // The entry is looked up afresh at each step, since the listener just called may have grown
    // the list or erased the entry.
    auto entry = bus.subscribersList.find(type);
    if (entry == bus.subscribersList.end() || position < 0) return nullptr;
    const auto& list = entry->second;
    if (position >= static_cast<std::ptrdiff_t>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(position)];
}

bool ZoEventManager::SubscriptionExists(std::type_index type, const ZoEventListenerBase* receiver) {
    const Bus& bus = TheBus();
    auto entry = bus.subscribersList.find(type);
    if (entry == bus.subscribersList.end()) return false;
    return std::find(entry->second.begin(), entry->second.end(), receiver) != entry->second.end();
}

bool ZoEventManager::HasEntry(std::type_index type) {
    return TheBus().subscribersList.count(type) != 0;
}

int ZoEventManager::ListenerCount(std::type_index type) {
    const Bus& bus = TheBus();
    auto entry = bus.subscribersList.find(type);
    return entry == bus.subscribersList.end() ? 0 : static_cast<int>(entry->second.size());
}

// Cursors are left alone: a raise still running finds no entry at its next step and ends.
void ZoEventManager::ResetForTests() { TheBus().subscribersList.clear(); }

}  // namespace game
