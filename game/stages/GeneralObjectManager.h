#pragma once
#include "game/core/Singleton.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The battle scene's holder of shared templates (hit effects, damage numbers, particles).
// Callers ask TryGetInstance first; the templates come with the fighters that spawn them.
class GeneralObjectManager : public Singleton<GeneralObjectManager> {
public:
    static void Reflect(eng::TypeBuilder<GeneralObjectManager>& t);
};

}  // namespace game
