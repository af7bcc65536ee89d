#pragma once
#include "game/core/Affinity.h"
#include "game/core/ItemLookUpData.h"

namespace game {

// A rune's bonuses at a level L and variant id i. Each affinity gives health, strength,
// defense, critical values and three of the five affinity stats; the rest are 0.
class RuneItemLookup : public ItemLookUpData {
public:
    Affinity RuneAffinity = Affinity::Life;
    // Base affinity points per level.
    int LifeAff = 0;
    int KnowledgeAff = 0;
    int CourageAff = 0;
    int EnduranceAff = 0;
    int ControlAff = 0;

    int GetHealth(int level, int id) const;
    int GetEnergy(int level, int id) const;  // always 0
    int GetStrength(int level, int id) const;
    int GetDefense(int level, int id) const;
    int GetCriticalRate(int level, int id) const;
    int GetCriticalMultiplier(int level, int id) const;
    int GetLife(int level, int id) const;
    int GetKnowledge(int level, int id) const;
    int GetCourage(int level, int id) const;
    int GetEndurance(int level, int id) const;
    int GetControl(int level, int id) const;

    static void Reflect(eng::TypeBuilder<RuneItemLookup>& t);
};

}  // namespace game
