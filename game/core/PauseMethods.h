#pragma once

namespace game {

// How a pause was asked for; accepted by Pause and UnPause and not used.
enum class PauseMethods : int {
    PauseMenu = 0,
    NoPauseMenu = 1,
};

}  // namespace game
