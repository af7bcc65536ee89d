/*
 * Rounds the curve value before multiplying, so a growth of 1.4 leaves MaxHealth as it is.
 */
#include "game/core/PlayerCharacterData.h"

#include "engine/core/Mathf.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

int PlayerCharacterData::CalculateHP(int level) const {
    return MaxHealth * eng::Mathf::RoundToInt(HPGrowth.Evaluate(static_cast<float>(level)));
}

ENG_REGISTER(PlayerCharacterData, CharacterData)

}  // namespace game
