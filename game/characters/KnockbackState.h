#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/characters/State.h"

namespace game {

class Character;

// Being knocked back: holds the action for the length of the "Knockback" animation; the
// controller's knockback routine does the motion.
class KnockbackState : public State {
public:
    explicit KnockbackState(Character& owner);

    void Enter() override;
    void Execute() override;
    void Exit() override;

    float AnimationDuration() const { return _animationDuration; }

private:
    eng::Ref<Character> _stateOwner;
    float _timer = 0.0f;
    float _animationDuration = -1.0f;  // read once, kept for later uses
    std::string _animationTag = "Knockback";
};

}  // namespace game
