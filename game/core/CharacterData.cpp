/*
 * Computes a fighter's stats at a level from base values and growth curves. Health, strength and
 * defense go through Grow, which adds a level-dependent gain to the base; the critical and status
 * stats go through Scale, which only multiplies.
 */
#include "game/core/CharacterData.h"

#include "engine/core/Mathf.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

// With a curve value of 1, base 100, level 16 and divisor 75, the gain is 100 x 15 / 75 = 20,
// giving 120.
int CharacterData::Grow(const eng::AnimationCurve& curve, int base, int level, float divisor) {
    // Kept step by step in float: the results are authored against float rounding.
    const float l = static_cast<float>(level);
    const float b = static_cast<float>(base);
    float v = curve.Evaluate(l) * b;
    v = v * (l - 1.0f);
    v = v / divisor;
    v = v + b;
    return eng::Mathf::RoundToInt(v);
}

// There is no base to fall back on at level 1: a curve value of 0.5 there turns base 5 into 2.5,
// rounded to 2.
int CharacterData::Scale(const eng::AnimationCurve& curve, int base, int level) {
    const float v = curve.Evaluate(static_cast<float>(level)) * static_cast<float>(base);
    return eng::Mathf::RoundToInt(v);
}

// A smaller divisor means faster growth. For base 120, level 61 and a curve value of 1, health
// gives 216, strength 240 and defense 223.
int CharacterData::CalculateHP(int level) const { return Grow(HPGrowth, MaxHealth, level, 75.0f); }
int CharacterData::CalculateStrength(int level) const { return Grow(StrGrowth, Strength, level, 60.0f); }
int CharacterData::CalculateDefense(int level) const { return Grow(DefGrowth, Defense, level, 70.0f); }
int CharacterData::CalculateCriticalRate(int level) const { return Scale(CRTGrowth, CriticalRate, level); }
int CharacterData::CalculateCriticalMultiplier(int level) const {
    return Scale(CRTMGrowth, CriticalMultiplier, level);
}
int CharacterData::CalculateStatusChance(int level) const { return Scale(StatusChanceGrowth, StatusChance, level); }

// A new field must be added here as well, or the builder does not learn of it.
void CharacterData::Reflect(eng::TypeBuilder<CharacterData>& t) {
    t.Field("CharacterUniqueId", &CharacterData::CharacterUniqueId)
        .Field("Speed", &CharacterData::Speed)
        .Field("Strength", &CharacterData::Strength)
        .Field("Defense", &CharacterData::Defense)
        .Field("MaxHealth", &CharacterData::MaxHealth)
        .Field("MaxEnergy", &CharacterData::MaxEnergy)
        .Field("CriticalRate", &CharacterData::CriticalRate)
        .Field("CriticalMultiplier", &CharacterData::CriticalMultiplier)
        .Field("StatusChance", &CharacterData::StatusChance)
        .Field("HPGrowth", &CharacterData::HPGrowth)
        .Field("StrGrowth", &CharacterData::StrGrowth)
        .Field("DefGrowth", &CharacterData::DefGrowth)
        .Field("CRTGrowth", &CharacterData::CRTGrowth)
        .Field("CRTMGrowth", &CharacterData::CRTMGrowth)
        .Field("StatusChanceGrowth", &CharacterData::StatusChanceGrowth)
        .Field("IconName", &CharacterData::IconName)
        .Field("IconBundleName", &CharacterData::IconBundleName);
}

ENG_REGISTER(CharacterData, eng::DataAsset)

}  // namespace game
