#pragma once
#include "game/core/CharacterData.h"

namespace game {

// The knight's stats: its health curve is a whole-number multiplier of the base.
class PlayerCharacterData : public CharacterData {
public:
    // MaxHealth x round(HPGrowth(L)).
    int CalculateHP(int level) const override;
};

}  // namespace game
