/*
 * Computes level-dependent stats by sampling a growth curve at the level itself, rounding the
 * sample and multiplying it by the base value.
 */
#include "game/core/WeaponData.h"

#include "engine/core/Mathf.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

namespace {
// The curve is sampled at the raw level, not at a 0 to 1 fraction, so its time axis must be laid
// out in levels.
int Whole(const eng::AnimationCurve& curve, int level) {
    return eng::Mathf::RoundToInt(curve.Evaluate(static_cast<float>(level)));
}
}  // namespace

int WeaponData::GetExp(int level) const { return Whole(ExpGrowth, level); }
// Rounding comes before the product: base 10 with a curve value of 1.4 gives 10 * 1 = 10, not 14,
// so stats move in steps of the base.
int WeaponData::GetStrength(int level) const { return Strength * Whole(StrengthGrowth, level); }
int WeaponData::GetDefense(int level) const { return Defense * Whole(DefenseGrowth, level); }
int WeaponData::GetHealth(int level) const { return MaxHealth * Whole(HealthGrowth, level); }
int WeaponData::GetCriticalRate(int level) const { return CriticalRate * Whole(CriticalRateGrowth, level); }
int WeaponData::GetCriticalMultiplier(int level) const {
    return CriticalMultiplier * Whole(CriticalMultiplierGrowth, level);
}

// The strings are the names the fields are known by in reflection, so they must stay in step with
// content that uses them.
void WeaponData::Reflect(eng::TypeBuilder<WeaponData>& t) {
    t.Field("Strength", &WeaponData::Strength)
        .Field("Defense", &WeaponData::Defense)
        .Field("MaxHealth", &WeaponData::MaxHealth)
        .Field("CriticalRate", &WeaponData::CriticalRate)
        .Field("CriticalMultiplier", &WeaponData::CriticalMultiplier)
        .Field("StrengthGrowth", &WeaponData::StrengthGrowth)
        .Field("DefenseGrowth", &WeaponData::DefenseGrowth)
        .Field("HealthGrowth", &WeaponData::HealthGrowth)
        .Field("CriticalRateGrowth", &WeaponData::CriticalRateGrowth)
        .Field("CriticalMultiplierGrowth", &WeaponData::CriticalMultiplierGrowth)
        .Field("ExpGrowth", &WeaponData::ExpGrowth);
}

ENG_REGISTER(WeaponData, eng::DataAsset)

}  // namespace game
