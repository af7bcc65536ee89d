#pragma once

namespace game {

// The gameplay phase carried by GameplayEvent.
enum class GameplayEventTypes : int {
    PrepareBattle = 0,
    InBattle = 1,
    Pause = 2,
    UnPause = 3,
};

}  // namespace game
