#include "game/stages/TrapController.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void TrapController::ActivateTrap(const std::string& /*trapName*/, float /*duration*/) {}

void TrapController::Reflect(eng::TypeBuilder<TrapController>&) {}

ENG_REGISTER(TrapController, eng::Behaviour)

}  // namespace game
