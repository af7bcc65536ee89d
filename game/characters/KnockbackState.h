#pragma once
#include "game/characters/AnimationHoldState.h"

namespace game {

// Being knocked back: holds the action for the length of the "Knockback" animation; the
// controller's knockback routine does the motion.
class KnockbackState : public AnimationHoldState {
public:
    explicit KnockbackState(Character& owner) : AnimationHoldState(owner, 3, "Knockback", "Knockback") {}
};

}  // namespace game
