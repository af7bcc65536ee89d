#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/characters/State.h"

namespace game {

class Character;

// A state that starts an animation by its trigger and holds the action for the length of
// the animation carrying its tag, then completes.
class AnimationHoldState : public State {
public:
    AnimationHoldState(Character& owner, int priority, std::string trigger, std::string animationTag);

    void Enter() override;
    void Execute() override;
    void Exit() override;

    float AnimationDuration() const { return _animationDuration; }

private:
    eng::Ref<Character> _stateOwner;
    float _timer = 0.0f;
    float _animationDuration = -1.0f;  // read once, kept for later uses
    std::string _trigger;
    std::string _animationTag;
};

}  // namespace game
