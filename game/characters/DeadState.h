#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/characters/State.h"

namespace game {

class Character;

// Dying: holds the action for the length of the "Dead" animation.
class DeadState : public State {
public:
    explicit DeadState(Character& owner);

    void Enter() override;
    void Execute() override;
    void Exit() override;

    float AnimationDuration() const { return _animationDuration; }

private:
    eng::Ref<Character> _stateOwner;
    float _timer = 0.0f;
    float _animationDuration = -1.0f;  // read once, kept for later uses
    std::string _animationTag = "Dead";
};

}  // namespace game
