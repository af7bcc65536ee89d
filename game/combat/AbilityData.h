#pragma once
#include "engine/core/Ref.h"
#include "game/combat/Ability.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// One entry of an ability set: the ability and its weight in random draws.
struct AbilityData {
    eng::Ref<::game::Ability> Ability;
    int Chance = 0;

    static void Reflect(eng::TypeBuilder<AbilityData>& t);
};

}  // namespace game
