/*
 * Declares an asset that pairs base stats with growth curves, from which the getters work out
 * values for a level without storing anything.
 */
#pragma once
#include "engine/assets/DataAsset.h"
#include "engine/core/AnimationCurve.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Armor stats as multiples of whole-number curve values.
class WeaponData : public eng::DataAsset {
public:
    // A base of 0 keeps its stat at 0 on every level, whatever the curve says.
    int Strength = 0;
    int Defense = 0;
    int MaxHealth = 0;
    int CriticalRate = 0;
    int CriticalMultiplier = 0;
    eng::AnimationCurve StrengthGrowth;
    eng::AnimationCurve DefenseGrowth;
    eng::AnimationCurve HealthGrowth;
    eng::AnimationCurve CriticalRateGrowth;
    eng::AnimationCurve CriticalMultiplierGrowth;
    // Unlike the other curves this one has no base; its rounded value is the result.
    eng::AnimationCurve ExpGrowth;

    int GetExp(int level) const;  // round(ExpGrowth(L))
    // Base x round(curve(L)).
    int GetStrength(int level) const;
    int GetDefense(int level) const;
    int GetHealth(int level) const;
    int GetCriticalRate(int level) const;
    int GetCriticalMultiplier(int level) const;

    static void Reflect(eng::TypeBuilder<WeaponData>& t);
};

}  // namespace game
