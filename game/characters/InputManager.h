#pragma once
#include "engine/reflect/TypeBuilder.h"
#include "game/core/Singleton.h"

namespace game {

// The battle scene's input service. For now only the switch that the pause, the stage and
// the ultimate use to take input away from the player and give it back; reading the
// joystick into input kinds comes with the player controls.
class InputManager : public Singleton<InputManager> {
public:
    // Input is produced only while set.
    bool ControlPermit = true;

    void ChangeControlPermit(bool permit);

    static void Reflect(eng::TypeBuilder<InputManager>& b);
};

}  // namespace game
