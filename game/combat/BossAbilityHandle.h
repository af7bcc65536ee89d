#pragma once
#include "game/combat/AbilityHandle.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A boss's set: never builds its lists, so a draw without the ultimate finds none.
class BossAbilityHandle : public AbilityHandle {
public:
    void Initialize() override {}

    static void Reflect(eng::TypeBuilder<BossAbilityHandle>& t);
};

}  // namespace game
