#pragma once

namespace game {

// How an ability picks one fighter among candidates; other values count as
// WeakestCurrentHealth.
enum class TargetAlgorithm : int {
    WeakestMaxHealth = 0,
    WeakestCurrentHealth = 1,
    WeakestStrength = 2,
    WeakestDefense = 3,
    StrongestMaxHealth = 4,
    StrongestCurrentHealth = 5,
    StrongestStrength = 6,
    StrongestDefense = 7,
};

}  // namespace game
