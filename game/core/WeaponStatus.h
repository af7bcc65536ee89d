/*
 * Declares a plain stat block with value equality and JSON conversion for both the sorted and the
 * insertion-ordered json types.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace game {

// A stat block: the armor's stats, the runes' totals, quest thresholds. Compared by value.
struct WeaponStatus {
    float Speed = 0.0f;
    int Strength = 0;
    int Defense = 0;
    int MaxHealth = 0;
    int MaxEnergy = 0;
    int CriticalRate = 0;
    int CriticalMultiplier = 0;
    int StatusChanceMultiplier = 0;
    float UltimateBonusValue = 0.0f;
    float DashChargeBonusValue = 0.0f;
    int LifeAff = 0;
    int KnowledgeAff = 0;
    int CourageAff = 0;
    int EnduranceAff = 0;
    int ControlAff = 0;

    // The defaulted comparison covers every field, and the floats are compared exactly, so a tiny
    // rounding difference makes two blocks unequal.
    bool operator==(const WeaponStatus&) const = default;
};

void to_json(nlohmann::json& j, const WeaponStatus& v);
void to_json(nlohmann::ordered_json& j, const WeaponStatus& v);
void from_json(const nlohmann::json& j, WeaponStatus& v);
void from_json(const nlohmann::ordered_json& j, WeaponStatus& v);

}  // namespace game
