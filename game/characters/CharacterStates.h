#pragma once

namespace game {

// Only a scope for the two enumerations of a fighter's state.
class CharacterStates {
public:
    enum class ActionState : int {
        Idle = 0,
        Move = 1,
        Dash = 2,
        Attack = 3,
        Charge = 4,
        Defense = 5,
        Skill = 6,
        Knockback = 7,
        Ultimate = 8,
        Defeated = 9,
    };
    // For decision makers; nothing reads it yet.
    enum class DecisionState : int { Idle = 0, TakeDecision = 1, InAction = 2 };
};

}  // namespace game
