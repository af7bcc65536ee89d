#pragma once
#include <string>
#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "game/core/StatusEffectInEquipment.h"
#include "game/core/StatusEffectType.h"

namespace game {

// The values one bonus adds for a multiple n of its requirements.
struct PassiveBonusValues {
    int Health = 0;
    int Energy = 0;
    float Speed = 0.0f;
    int Strength = 0;
    int Defense = 0;
    int CriticalRate = 0;
    int CriticalMultiplier = 0;
    float UltimateSkill = 0.0f;
    float DashRecover = 0.0f;
};

// One authored passive bonus: the affinity totals it needs and what it adds while they
// are met, scaled by how many times over they are met.
struct PassiveBonus {
    std::string BonusName;
    std::string Description;
    std::string DescriptionBahasa;
    int LifeAffRequirement = 0;
    int KnowledgeAffRequirement = 0;
    int CourageAffRequirement = 0;
    int EnduranceAffRequirement = 0;
    int ControlAffRequirement = 0;
    int MultiplyValuePercent = 0;  // P
    int MultipleGap = 0;           // G: scaled when n mod (G + 1) = G
    int MaxMultiple = 1;
    int BonusHealth = 0;
    int BonusEnergy = 0;
    float BonusSpeed = 0.0f;
    int BonusStrength = 0;
    int BonusDefense = 0;
    int BonusCriticalRate = 0;
    int BonusCriticalMultiplier = 0;
    float BonusUltimateSkillValue = 0.0f;
    float BonusChargeValue = 0.0f;  // authored; nothing reads it
    float BonusDashRecoverValue = 0.0f;
    std::vector<StatusEffectInEquipment> StatusEffectBonuses;
    std::vector<StatusEffectType> ResistanceBonuses;

    bool RequirementFulfilled(int life, int knowledge, int courage, int endurance, int control) const;
    // The least total / requirement over the requirements above 0; 1 without any, 0 when
    // a quotient is 0 or below.
    int RequirementMultiplyOf(int life, int knowledge, int courage, int endurance, int control) const;
    // n clamped to 0 .. MaxMultiple.
    int ClampedMultiple(int life, int knowledge, int courage, int endurance, int control) const;
    // Whether multiple n scales the values. A negative gap counts as 0.
    bool IsScaled(int n) const;
    // The values added for multiple n, scaled or authored.
    PassiveBonusValues ValuesFor(int n) const;

    static void Reflect(eng::TypeBuilder<PassiveBonus>& t);
};

}  // namespace game
