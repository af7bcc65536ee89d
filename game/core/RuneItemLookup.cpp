/*
 * Computes a rune's stats from its level and id, with RuneAffinity choosing which stats it gives
 * and by which formula; an affinity not listed in a getter yields 0. Nothing is stored between
 * calls, so the getters can be called in any order. Strength and defense round after the level is
 * multiplied in, while the five affinity stats round the id term first and then multiply, so these
 * grow by the same whole step each level.
 */
#include "game/core/RuneItemLookup.h"

#include <cstdlib>

#include "engine/core/Mathf.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

// Inside floor and round everything is float, left to right, as the values were tuned;
// outside them it is integer arithmetic.
namespace {
float F(int v) { return static_cast<float>(v); }

// floor(L x 0.5 x k) + 3 x L
int HalfSteps(int level, float k) { return eng::Mathf::FloorToInt(F(level) * 0.5f * k) + 3 * level; }
// floor(k x 0.5)
int Half(float k) { return eng::Mathf::FloorToInt(k * 0.5f); }
// floor(k / 3)
int Third(float k) { return eng::Mathf::FloorToInt(k / 3.0f); }
// |i - 1|
int Distance(int id) { return std::abs(id - 1); }
}  // namespace

int RuneItemLookup::GetHealth(int level, int id) const {
    if (RuneAffinity != Affinity::Life && RuneAffinity != Affinity::Endurance) return 0;
    // Level 2 with id 1 gives (10 + 60) x 2 = 140.
    return (10 * id + 60) * level;
}

int RuneItemLookup::GetEnergy(int, int) const { return 0; }

int RuneItemLookup::GetStrength(int level, int id) const {
    switch (RuneAffinity) {
        case Affinity::Life:
        case Affinity::Knowledge:
        case Affinity::Courage:
            // Falls as the id rises: at level 3, id 1 gives floor(3) + 9 = 12 and id 3 gives 0 + 9
            // = 9. Above 3 the factor is negative and floor rounds away from zero.
            return HalfSteps(level, 3.0f - F(id));
        default:
            return 0;
    }
}

int RuneItemLookup::GetDefense(int level, int id) const {
    switch (RuneAffinity) {
        case Affinity::Knowledge:
            // Rises with the id, opposite to this affinity's strength: at level 2, ids 1 and 2
            // give 8 and 9.
            return HalfSteps(level, F(id) + 1.0f);
        case Affinity::Endurance:
        case Affinity::Control:
            return HalfSteps(level, 3.0f - F(id));
        default:
            return 0;
    }
}

int RuneItemLookup::GetCriticalRate(int level, int id) const {
    if (RuneAffinity != Affinity::Control) return 0;
    const float l = F(level);
    float v = l * 0.5f * (F(id) + 1.0f);
    v = v + 3.0f * l;
    // Rounding waits until the end so that no fraction is lost on the way: level 5 with id 1 runs
    // 5, 20, 8.
    v = v * 2.0f / 5.0f;
    return eng::Mathf::RoundToInt(v);
}

int RuneItemLookup::GetCriticalMultiplier(int level, int id) const {
    if (RuneAffinity != Affinity::Courage) return 0;
    // The id and the constant count even at level 0, where id 1 still gives 4. Level 2 with id 1
    // gives 6 + 2 + 2 + 2 = 12.
    return 3 * level + 2 * id + eng::Mathf::RoundToInt(F(level) * 0.5f * (F(id) + 1.0f)) + 2;
}

int RuneItemLookup::GetLife(int level, int id) const {
    switch (RuneAffinity) {
        case Affinity::Life:
            // For ids 1, 2 and 3 the deduction is 1, 0 and 0, since half of 1 is floored away.
            return level * (LifeAff - Half(3.0f - F(id)));
        case Affinity::Courage:
            return level * (LifeAff - Distance(id));
        case Affinity::Endurance:
            // The bonus first appears at id 2, where 3 / 3 reaches 1.
            return level * (LifeAff + Third(F(id) + 1.0f));
        default:
            return 0;
    }
}

int RuneItemLookup::GetKnowledge(int level, int id) const {
    switch (RuneAffinity) {
        case Affinity::Knowledge:
            return level * (KnowledgeAff - Half(3.0f - F(id)));
        case Affinity::Endurance:
        case Affinity::Control:
            // Id 1 keeps the full base; ids 0 and 2 both lose 1 per level.
            return level * (KnowledgeAff - Distance(id));
        default:
            return 0;
    }
}

int RuneItemLookup::GetCourage(int level, int id) const {
    switch (RuneAffinity) {
        case Affinity::Life:
        case Affinity::Control:
            // Among ids 0 to 3 only 0 earns the extra 1.
            return level * (CourageAff + Third(3.0f - F(id)));
        case Affinity::Courage:
            // The deduction grows with the id: 1 for ids 1 and 2, then 2 for id 3.
            return level * (CourageAff - Half(F(id) + 1.0f));
        default:
            return 0;
    }
}

int RuneItemLookup::GetEndurance(int level, int id) const {
    switch (RuneAffinity) {
        case Affinity::Life:
            return level * (EnduranceAff - Distance(id));
        case Affinity::Knowledge:
            return level * (EnduranceAff + Third(3.0f - F(id)));
        case Affinity::Endurance:
            // The one affinity that gains its half-step on its own stat.
            return level * (EnduranceAff + Half(F(id) + 1.0f));
        default:
            return 0;
    }
}

int RuneItemLookup::GetControl(int level, int id) const {
    switch (RuneAffinity) {
        case Affinity::Knowledge:
            return level * (ControlAff - Distance(id));
        case Affinity::Courage:
            return level * (ControlAff + Third(F(id) + 1.0f));
        case Affinity::Control:
            // Deducts 1 at id 1 and nothing at ids 2 and 3, as Life and Knowledge do on their own
            // stats.
            return level * (ControlAff - Half(3.0f - F(id)));
        default:
            return 0;
    }
}

void RuneItemLookup::Reflect(eng::TypeBuilder<RuneItemLookup>& t) {
    // Each name must stay paired with its own member; a swapped pair would still compile for
    // fields of the same type.
    t.Field("RuneAffinity", &RuneItemLookup::RuneAffinity)
        .Field("LifeAff", &RuneItemLookup::LifeAff)
        .Field("KnowledgeAff", &RuneItemLookup::KnowledgeAff)
        .Field("CourageAff", &RuneItemLookup::CourageAff)
        .Field("EnduranceAff", &RuneItemLookup::EnduranceAff)
        .Field("ControlAff", &RuneItemLookup::ControlAff);
}

ENG_REGISTER(RuneItemLookup, ItemLookUpData)

}  // namespace game
