/*
 * Registers the target-choosing asset base for reflection.
 */
#include "game/combat/ChooseTargetAlgorithm.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

ENG_REGISTER(ChooseTargetAlgorithm, eng::DataAsset)

}  // namespace game
