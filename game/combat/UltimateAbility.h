#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/combat/Ability.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class UltimateAttack;

// A fighter's ultimate: makes the fighter's ultimate object once, freezes the battle at the
// use and starts the object's sequence when the ultimate animation ends.
class UltimateAbility : public Ability {
public:
    eng::Ref<eng::GameObject> UltimatePrefab;  // the ultimate object's template

    // Makes the ultimate object and binds it to the fighter; a second call makes none and
    // adds no second rune bonus.
    void Initialize() override;
    void AfterUseAbility() override;
    // After the base start: the knight's first ultimate uses up a carried UltimateMax.
    void UseAbility() override;
    // The ultimate object goes with its ability.
    void OnDestroy() override;

    eng::GameObject* UltimateInstance() const { return _ultimateInstance.get(); }
    UltimateAttack* Attack() const { return _ultimateAttack.get(); }

    static void Reflect(eng::TypeBuilder<UltimateAbility>& t);

private:
    eng::Ref<eng::GameObject> _ultimateInstance;  // lives as long as the ability; never pooled
    eng::Ref<UltimateAttack> _ultimateAttack;
    bool _madeInstance = false;
};

}  // namespace game
