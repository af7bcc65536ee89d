#pragma once

namespace game {

// What breaks a barrier: projectiles, melee hits, or only the destruction of its satellites.
enum class BarrierBreaker : int { Projectile = 0, Melee = 1, Satellite = 2 };

}  // namespace game
