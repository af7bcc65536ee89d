#pragma once
#include "game/core/GameplayEventTypes.h"

namespace game {

// The one event the bus carries: the gameplay phase, raised on pause and resume.
struct GameplayEvent {
    GameplayEventTypes EventType = GameplayEventTypes::PrepareBattle;

    GameplayEvent() = default;
    explicit GameplayEvent(GameplayEventTypes eventType) : EventType(eventType) {}

    // Raises the phase to every GameplayEvent listener.
    static void Trigger(GameplayEventTypes eventType);

private:
    // Reused for every raise; listeners get their own copies.
    static GameplayEvent e;
};

}  // namespace game
