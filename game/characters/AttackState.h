#pragma once
#include <string>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "game/characters/State.h"

namespace game {

class Ability;
class Character;

// Attacking with the ability set's current ability: waits for the animator state carrying
// the ability's tag, uses the ability there, ends after the clip (the knight's durational
// abilities after their Duration).
class AttackState : public State {
public:
    explicit AttackState(Character& owner);

    void Enter() override;
    void Execute() override;
    void Exit() override;

    float Timer() const { return _timer; }
    float AnimationDuration() const { return _animationDuration; }

private:
    void EndAfterAnimation();

    eng::Ref<Character> _stateOwner;
    eng::Ref<Ability> _ownerAbility;
    float _timer = 0.0f;
    float _animationDuration = -1.0f;
    std::string _animationTag = "Attack";
    int _animationTagHash = 0;
    // Clip lengths of non-players by tag, for the life of the state.
    std::unordered_map<int, float> _animationDurationDict;
};

}  // namespace game
