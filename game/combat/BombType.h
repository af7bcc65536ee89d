#pragma once

namespace game {

// Which bomb template a bomb projectile or an exploding fighter sets off.
enum class BombType : int { Normal = 0, Poison = 1, Ice = 2, Light = 3 };

}  // namespace game
