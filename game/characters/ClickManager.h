#pragma once
#include "game/core/PersistentSingleton.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A persistent manager with no state and no operations of its own yet.
class ClickManager : public PersistentSingleton<ClickManager> {
public:
    static void Reflect(eng::TypeBuilder<ClickManager>& t);
};

}  // namespace game
