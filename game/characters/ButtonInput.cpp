/*
 * Binds an attack button's name and hold flag by name, so reflection can reach both.
 */
#include "game/characters/ButtonInput.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void ButtonInput::Reflect(eng::TypeBuilder<ButtonInput>& t) {
    t.Field("InputButtonName", &ButtonInput::InputButtonName).Field("CanHold", &ButtonInput::CanHold);
}

ENG_REGISTER_STRUCT(ButtonInput)

}  // namespace game
