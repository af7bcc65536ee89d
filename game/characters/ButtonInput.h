#pragma once
#include <string>

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// One attack button of the on-screen joystick; a holdable one charges when held long.
struct ButtonInput {
    std::string InputButtonName;
    bool CanHold = false;

    static void Reflect(eng::TypeBuilder<ButtonInput>& t);
};

}  // namespace game
