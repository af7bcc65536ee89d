#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/combat/Ability.h"
#include "game/combat/AbilityData.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A fighter's ability set: weighted entries, the ultimate among them, and the ability its
// attack and charge states use next.
class AbilityHandle : public eng::Behaviour {
public:
    std::vector<AbilityData> AbilityDataList;
    eng::Ref<::game::Ability> CurrentAbility;  // written by the controllers
    // The UltimateAbility on the set's object, none when absent.
    eng::Ref<::game::Ability> UltimateAbility;

    virtual void Initialize();
    // A weighted draw (distX is not used); none for an empty set or an empty sublist.
    virtual Ability* GetRandomAbility(float distX, bool withUltimate);
    // None at or past the end.
    Ability* GetAbility(int index) const;
    Ability* GetDefaultAbility() const { return _defaultAbility.get(); }
    int GetAbilityCount() const { return static_cast<int>(AbilityDataList.size()); }
    // Turns every listed ability with the fighter.
    void FlipAllAbility();
    // The per-layer index is never filled, so this answers false.
    bool AnyAbilityAtLayer(int layer) const;
    Ability* GetRandomAbilityAtLayer(int layer);

    // The entry a roll r (1 to the total, inclusive) selects by running sums; the first
    // entry when no sum reaches r, -1 for an empty list.
    static int IndexForRoll(const std::vector<AbilityData>& entries, int r);
    // Draws r from 1 to sum inclusive over the entries; none for an empty list.
    static Ability* Draw(const std::vector<AbilityData>& entries, int sum);

    static void Reflect(eng::TypeBuilder<AbilityHandle>& t);

protected:
    std::vector<AbilityData> _tempLayerAbilities;
    int _sumAtLayer = 0;
    std::vector<AbilityData> _abilityDataWithoutUlti;
    AbilityData _ultiData;
    std::vector<int> _abilityLayerMaskWithoutUlti;
    int _ultiLayerMask = 0;
    int _sumChanceWithoutUlti = 0;
    eng::Ref<::game::Ability> _defaultAbility;
};

}  // namespace game
