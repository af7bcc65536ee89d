/*
 * Names the stat that Weakest compares; KnownParameter needs contiguous values.
 */
#pragma once

namespace game {

enum class WeakestParameter : int { MaxHealth = 0, CurrentHealth = 1, Strength = 2, Defense = 3, Speed = 4 };

}  // namespace game
