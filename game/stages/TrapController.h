#pragma once
#include <string>

#include "game/core/Singleton.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The stage's traps that can be switched on by name. For now only the call the ice shark
// makes; the registered traps come with the stage traps.
class TrapController : public Singleton<TrapController> {
public:
    // Names that are not registered are ignored; none is registered yet.
    void ActivateTrap(const std::string& trapName, float duration);

    static void Reflect(eng::TypeBuilder<TrapController>& t);
};

}  // namespace game
