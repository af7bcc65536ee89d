#pragma once
#include "engine/core/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Marks an ultimate object; it carries nothing and does nothing.
class Ultimate : public eng::Behaviour {
public:
    static void Reflect(eng::TypeBuilder<Ultimate>&) {}
};

}  // namespace game
