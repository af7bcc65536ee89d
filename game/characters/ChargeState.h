#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/characters/State.h"

namespace game {

class Ability;
class Character;

// Charging the current ability while the "Charge" animation plays; its controller ends it.
class ChargeState : public State {
public:
    explicit ChargeState(Character& owner);

    void Enter() override;
    void Execute() override;
    void Exit() override;

private:
    eng::Ref<Character> _stateOwner;
    eng::Ref<Ability> _ownerAbility;
    std::string _animationTag = "Charge";
};

}  // namespace game
