#pragma once
#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/core/AnimationCurve.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A fighter's base stats and their growth curves; the Calculate operations give a
// stat at a level (the curves are evaluated at the level as a float).
class CharacterData : public eng::DataAsset {
public:
    int CharacterUniqueId = 0;
    float Speed = 10.0f;
    int Strength = 0;
    int Defense = 0;
    int MaxHealth = 0;
    int MaxEnergy = 0;  // does not grow
    int CriticalRate = 0;
    int CriticalMultiplier = 0;
    int StatusChance = 0;
    eng::AnimationCurve HPGrowth;
    eng::AnimationCurve StrGrowth;
    eng::AnimationCurve DefGrowth;
    eng::AnimationCurve CRTGrowth;
    eng::AnimationCurve CRTMGrowth;
    eng::AnimationCurve StatusChanceGrowth;
    std::string IconName;
    std::string IconBundleName;

    // All in single-precision float, rounded to the nearest integer with halves to even.
    virtual int CalculateHP(int level) const;
    virtual int CalculateStrength(int level) const;
    virtual int CalculateDefense(int level) const;
    virtual int CalculateCriticalRate(int level) const;
    virtual int CalculateCriticalMultiplier(int level) const;
    virtual int CalculateStatusChance(int level) const;

    static void Reflect(eng::TypeBuilder<CharacterData>& t);

protected:
    // round(((curve(L) x base) x (L - 1)) / divisor + base): the base itself at level 1.
    static int Grow(const eng::AnimationCurve& curve, int base, int level, float divisor);
    // round(curve(L) x base)
    static int Scale(const eng::AnimationCurve& curve, int base, int level);
};

}  // namespace game
