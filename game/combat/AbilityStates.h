#pragma once

namespace game {

// The use state of an ability, driven by the fighter's action states.
enum class AbilityStates : int { Idle = 0, Charge = 1, InUse = 2, AfterUse = 3 };

}  // namespace game
