#pragma once

namespace game {

// Whether the chain counts hits on enemies or enemies defeated.
enum class ComboType : int { EveryDamage = 0, EveryDefeated = 1 };

}  // namespace game
