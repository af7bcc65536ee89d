#pragma once

namespace game {

// The element an enchantment gives a fighter's attacks.
enum class EnchantState : int { Normal = 0, Fire = 1, Ice = 2, Wind = 3, Earth = 4, Light = 5, Dark = 6 };

}  // namespace game
