#include "game/characters/FamiliarController.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void FamiliarController::Reflect(eng::TypeBuilder<FamiliarController>& t) {
    t.Method("ChangeCombatPermit", &FamiliarController::ChangeCombatPermit);
}

ENG_REGISTER(FamiliarController, CharacterControllerBase)

}  // namespace game
