/*
 * Stores the phase in one shared event object and passes it to ZoEventManager.
 */
#include "game/core/GameplayEvent.h"

#include "game/core/ZoEventManager.h"

namespace game {

GameplayEvent GameplayEvent::e;

void GameplayEvent::Trigger(GameplayEventTypes eventType) {
    e.EventType = eventType;
    ZoEventManager::TriggerEvent<GameplayEvent>(e);
}

}  // namespace game
