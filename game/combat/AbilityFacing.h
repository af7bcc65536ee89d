#pragma once

namespace game {

enum class AbilityFacing : int { Left = 0, Right = 1 };

}  // namespace game
