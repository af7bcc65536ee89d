#pragma once
#include "game/characters/AnimationHoldState.h"

namespace game {

// Dying: holds the action for the length of the "Dead" animation.
class DeadState : public AnimationHoldState {
public:
    explicit DeadState(Character& owner) : AnimationHoldState(owner, 4, "IsDefeated", "Dead") {}
};

}  // namespace game
