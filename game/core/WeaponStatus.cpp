/*
 * Lists the JSON keys of a stat block once, and hands that list to the record macro, which ties it
 * to the conversion functions declared in the header.
 */
#include "game/core/WeaponStatus.h"

#include "game/core/JsonField.h"

namespace game {
namespace {

// The saved keys, in declaration order.
struct WeaponStatusFields {
    // V may be const or not, so the same list can serve writing and reading; a field left out here
    // would not be saved.
    template <class V, class F>
    static void Each(V& v, F&& f) {
        f("Speed", v.Speed);
        f("Strength", v.Strength);
        f("Defense", v.Defense);
        f("MaxHealth", v.MaxHealth);
        f("MaxEnergy", v.MaxEnergy);
        f("CriticalRate", v.CriticalRate);
        f("CriticalMultiplier", v.CriticalMultiplier);
        f("StatusChanceMultiplier", v.StatusChanceMultiplier);
        f("UltimateBonusValue", v.UltimateBonusValue);
        f("DashChargeBonusValue", v.DashChargeBonusValue);
        f("LifeAff", v.LifeAff);
        f("KnowledgeAff", v.KnowledgeAff);
        f("CourageAff", v.CourageAff);
        f("EnduranceAff", v.EnduranceAff);
        f("ControlAff", v.ControlAff);
    }
};

}  // namespace

GAME_JSON_RECORD(WeaponStatus, WeaponStatusFields)

}  // namespace game
