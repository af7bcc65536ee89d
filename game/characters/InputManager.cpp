#include "game/characters/InputManager.h"

namespace game {

void InputManager::ChangeControlPermit(bool permit) { ControlPermit = permit; }

void InputManager::Reflect(eng::TypeBuilder<InputManager>& b) {
    b.Method("ChangeControlPermit", &InputManager::ChangeControlPermit);
}

ENG_REGISTER(InputManager, eng::Behaviour)

}  // namespace game
