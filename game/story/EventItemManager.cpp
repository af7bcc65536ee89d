/*
 * Keeps three lists matched by position: AddEventItem appends to all of them together, and
 * AddAmount finds an item by its address, not its contents, and raises the collected counter at
 * that position.
 */
#include "game/story/EventItemManager.h"

namespace game {

void EventItemManager::AddEventItem(EventItemData& data) {
    EventItemDropList.emplace_back(&data);
    _itemCurrentSpawnAmountList.push_back(0);
    _currentCollectedAmount.push_back(0);
}

void EventItemManager::AddAmount(const EventItemData& data) {
    for (size_t i = 0; i < EventItemDropList.size(); ++i) {
        if (EventItemDropList[i].get() != &data) continue;
        ++_currentCollectedAmount[i];
        return;
    }
}

void EventItemManager::Reflect(eng::TypeBuilder<EventItemManager>& b) {
    b.Field("EventItemDropList", &EventItemManager::EventItemDropList);
}

ENG_REGISTER(EventItemManager, eng::Behaviour)

}  // namespace game
