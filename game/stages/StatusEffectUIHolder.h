#pragma once
#include "engine/core/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The row of status icons under a fighter's bars. For now only the holder the HUD wires;
// adding and removing icons come with the player status HUD.
class StatusEffectUIHolder : public eng::Behaviour {
public:
    static void Reflect(eng::TypeBuilder<StatusEffectUIHolder>& t);
};

}  // namespace game
