#pragma once

namespace game {

// The five affinities of runes and of the passive bonuses.
enum class Affinity : int {
    Life = 0,
    Knowledge = 1,
    Courage = 2,
    Endurance = 3,
    Control = 4,
};

}  // namespace game
