#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/combat/Ability.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A fighter's ultimate. For now only what marks it in the ability set; the ultimate
// object and its sequence come with the ultimates.
class UltimateAbility : public Ability {
public:
    eng::Ref<eng::GameObject> UltimatePrefab;  // the ultimate object's template

    // After the base start: the knight's first ultimate uses up a carried UltimateMax.
    void UseAbility() override;

    static void Reflect(eng::TypeBuilder<UltimateAbility>& t);
};

}  // namespace game
