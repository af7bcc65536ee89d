#pragma once

namespace game {

// The shape of the hit volume a melee, charge or line ability builds for itself.
enum class MeleeDamageAreaShapes : int { Rectangle = 0, Circle = 1 };

}  // namespace game
