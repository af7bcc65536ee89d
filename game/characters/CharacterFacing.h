#pragma once

namespace game {

enum class CharacterFacing : int { Left = 0, Right = 1 };

}  // namespace game
