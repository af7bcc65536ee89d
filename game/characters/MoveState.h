#pragma once
#include "engine/core/Ref.h"
#include "game/characters/State.h"

namespace game {

class Character;

// Walking. The knight's walk ends when the stick is at rest (or his speed is 0); the
// other fighters' controllers end theirs.
class MoveState : public State {
public:
    explicit MoveState(Character& owner);

    void Execute() override;
    void Exit() override;

private:
    eng::Ref<Character> _stateOwner;
};

}  // namespace game
