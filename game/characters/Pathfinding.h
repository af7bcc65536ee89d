#pragma once
#include "engine/core/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Placed on some authored objects; it does nothing.
class Pathfinding : public eng::Behaviour {
public:
    static void Reflect(eng::TypeBuilder<Pathfinding>& t);
};

}  // namespace game
