#pragma once

namespace game {

// The kinds of bomb an ability can drop.
enum class BombType : int { Normal = 0, Poison = 1, Ice = 2, Light = 3 };

}  // namespace game
