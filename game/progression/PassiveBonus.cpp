/*
 * Works out whether a passive bonus applies and how much it adds. RequirementFulfilled is the yes
 * or no test; ClampedMultiple tells how many times over the requirements are met, and its result n
 * goes to ValuesFor, which returns either the authored values or scaled ones, as IsScaled decides.
 * The calculations change no state, so applying the values is left to the caller.
 */
#include "game/progression/PassiveBonus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace game {

bool PassiveBonus::RequirementFulfilled(int life, int knowledge, int courage, int endurance, int control) const {
    // All five must hold. A requirement of 0 passes for a total of 0 or more, so unused affinities
    // do not block the bonus.
    return life >= LifeAffRequirement && knowledge >= KnowledgeAffRequirement && courage >= CourageAffRequirement &&
           endurance >= EnduranceAffRequirement && control >= ControlAffRequirement;
}

int PassiveBonus::RequirementMultiplyOf(int life, int knowledge, int courage, int endurance, int control) const {
    const std::pair<int, int> pairs[] = {{life, LifeAffRequirement},
                                         {knowledge, KnowledgeAffRequirement},
                                         {courage, CourageAffRequirement},
                                         {endurance, EnduranceAffRequirement},
                                         {control, ControlAffRequirement}};
    bool any = false;
    int least = 0;
    for (const auto& [total, requirement] : pairs) {
        // Skipped so that an unused affinity neither divides by zero nor pulls the least quotient
        // down.
        if (requirement <= 0) continue;
        const int quotient = total / requirement;  // toward zero
        // The scarcest affinity decides: life 7 of 3 gives 2 and courage 9 of 2 gives 4, so the
        // result is 2.
        least = any ? std::min(least, quotient) : quotient;
        any = true;
    }
    if (!any) return 1;
    return least <= 0 ? 0 : least;
}

int PassiveBonus::ClampedMultiple(int life, int knowledge, int courage, int endurance, int control) const {
    return eng::Mathf::Clamp(RequirementMultiplyOf(life, knowledge, courage, endurance, control), 0, MaxMultiple);
}

bool PassiveBonus::IsScaled(int n) const {
    const int gap = std::max(MultipleGap, 0);
    // With a gap of 2 the multiples 2, 5 and 8 are scaled; with a gap of 0 each multiple is.
    return n % (gap + 1) == gap;
}

PassiveBonusValues PassiveBonus::ValuesFor(int n) const {
    PassiveBonusValues v;
    // Between scaled multiples the authored values are added once, however large n is.
    if (!IsScaled(n)) {
        v.Health = BonusHealth;
        v.Energy = BonusEnergy;
        v.Speed = BonusSpeed;
        v.Strength = BonusStrength;
        v.Defense = BonusDefense;
        v.CriticalRate = BonusCriticalRate;
        v.CriticalMultiplier = BonusCriticalMultiplier;
        v.UltimateSkill = BonusUltimateSkillValue;
        v.DashRecover = BonusDashRecoverValue;
        return v;
    }
    const int p = MultiplyValuePercent;
    const float nf = static_cast<float>(n);
    const int gap = std::max(MultipleGap, 0);
    // Health and critical multiplier use k instead of n. A gap of 0 gives k = n; a gap of 1 with n
    // = 3 gives 3 - floor(1.5) = 2.
    const float k = nf - std::floor(0.5f * std::pow(nf, static_cast<float>(gap)));
    // A health bonus of 10 with p = 100 and k = 2 gives 1000 / 50 * 2 = 40.
    v.Health = eng::Mathf::RoundToInt(static_cast<float>(BonusHealth * p) / 50.0f * k);
    // Energy leaves p out and changes sign: -5 with n = 3 becomes 30.
    v.Energy = eng::Mathf::RoundToInt(static_cast<float>(BonusEnergy) / 100.0f * -200.0f * nf);
    v.Strength = eng::Mathf::RoundToInt(static_cast<float>(BonusStrength * p) / 100.0f * nf);
    v.Defense = eng::Mathf::RoundToInt(static_cast<float>(BonusDefense * p) / 100.0f * nf);
    v.CriticalRate = eng::Mathf::RoundToInt(static_cast<float>(BonusCriticalRate * p) / 100.0f * nf);
    v.CriticalMultiplier = eng::Mathf::RoundToInt(static_cast<float>(BonusCriticalMultiplier * p) / 100.0f * k);
    v.Speed = BonusSpeed * nf;
    v.DashRecover = BonusDashRecoverValue * nf;
    // The percentage divides here instead of multiplying: 200 with p = 100 and n = 3 gives 6. When
    // p or n is 0 the authored value is used, which also avoids dividing by zero.
    v.UltimateSkill = p * n != 0 ? BonusUltimateSkillValue / static_cast<float>(p) * nf : BonusUltimateSkillValue;
    return v;
}

void PassiveBonus::Reflect(eng::TypeBuilder<PassiveBonus>& t) {
    using B = PassiveBonus;
    t.Field("BonusName", &B::BonusName)
        .Field("Description", &B::Description)
        .Field("DescriptionBahasa", &B::DescriptionBahasa)
        .Field("LifeAffRequirement", &B::LifeAffRequirement)
        .Field("KnowledgeAffRequirement", &B::KnowledgeAffRequirement)
        .Field("CourageAffRequirement", &B::CourageAffRequirement)
        .Field("EnduranceAffRequirement", &B::EnduranceAffRequirement)
        .Field("ControlAffRequirement", &B::ControlAffRequirement)
        .Field("MultiplyValuePercent", &B::MultiplyValuePercent)
        .Field("MultipleGap", &B::MultipleGap)
        .Field("MaxMultiple", &B::MaxMultiple)
        .Field("BonusHealth", &B::BonusHealth)
        .Field("BonusEnergy", &B::BonusEnergy)
        .Field("BonusSpeed", &B::BonusSpeed)
        .Field("BonusStrength", &B::BonusStrength)
        .Field("BonusDefense", &B::BonusDefense)
        .Field("BonusCriticalRate", &B::BonusCriticalRate)
        .Field("BonusCriticalMultiplier", &B::BonusCriticalMultiplier)
        .Field("BonusUltimateSkillValue", &B::BonusUltimateSkillValue)
        .Field("BonusChargeValue", &B::BonusChargeValue)
        .Field("BonusDashRecoverValue", &B::BonusDashRecoverValue)
        .Field("StatusEffectBonuses", &B::StatusEffectBonuses)
        .Field("ResistanceBonuses", &B::ResistanceBonuses);
}

ENG_REGISTER_STRUCT(PassiveBonus)

}  // namespace game
