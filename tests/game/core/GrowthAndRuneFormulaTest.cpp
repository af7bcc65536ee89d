/*
 * Checks the integer results of the growth formulas of characters, armor and runes against values
 * worked by hand. The common character formula is curve x base x (level - 1) / divisor + base,
 * with divisor 75 for health, 60 for strength and 70 for defense, rounded once at the end; the
 * knight's health and the armor stats instead round the curve first and then multiply. Each table
 * row pairs a lambda with its expected integer, and one loop runs them all. The lambdas refer to
 * locals of the test, so the table must be used while those are alive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "game/core/CharacterData.h"
#include "game/core/PlayerCharacterData.h"
#include "game/core/RuneItemLookup.h"
#include "game/core/WeaponData.h"

namespace {

using eng::AnimationCurve;
using eng::Keyframe;
using game::Affinity;
using game::CharacterData;
using game::PlayerCharacterData;
using game::RuneItemLookup;
using game::WeaponData;

// A curve with a single key has the same value at every level, so a result can depend on the level
// only through the formula around the curve.
AnimationCurve Flat(float value) { return AnimationCurve{Keyframe(0.0f, value)}; }

// Every curve of a character set to one constant.
template <class T>
std::unique_ptr<T> Character(int health, int strength, int defense, float curve) {
    // T decides which health rule runs: CharacterData has the common formula, PlayerCharacterData
    // its own.
    auto c = std::make_unique<T>();
    c->MaxHealth = health;
    c->Strength = strength;
    c->Defense = defense;
    // One chained assignment gives all six curves the same constant. The critical and status
    // chance bases are not set here; a row that needs them sets them on its own object.
    c->HPGrowth = c->StrGrowth = c->DefGrowth = c->CRTGrowth = c->CRTMGrowth = c->StatusChanceGrowth = Flat(curve);
    return c;
}

// All five runes carry the same points and differ only in RuneAffinity, so a difference between
// them comes from the affinity's own rule. The five point values are all different, so reading the
// wrong one generally changes the result.
std::unique_ptr<RuneItemLookup> Rune(Affinity affinity) {
    auto r = std::make_unique<RuneItemLookup>();
    r->RuneAffinity = affinity;
    r->LifeAff = 5;
    r->KnowledgeAff = 6;
    r->CourageAff = 2;
    r->EnduranceAff = 4;
    r->ControlAff = 3;
    return r;
}

struct FormulaCase {
    std::string what;
    // Holds the call, not its result: the formula runs when the loop reaches the row, and a
    // failure is reported under that row's text.
    std::function<int()> value;
    int expected;
};

// One table for the growth curves and the rune formulas. Values are worked by hand in
// single-precision float with halves going to the even neighbour; the rows marked
// "float" give another integer when the same formula runs in double (or in double and
// is then rounded as a float), the rows marked "half" when halves go away from zero.
TEST(GrowthAndRuneFormulas, WorkedValues) {
    // MaxHealth 100 with a flat 1.5 health curve.
    auto hp15 = Character<CharacterData>(100, 0, 0, 1.5f);
    auto knight15 = Character<PlayerCharacterData>(100, 0, 0, 1.5f);
    // Together 2.5 and 3.5 pin down the rounding. Halves to even give 2 and 4, so 200 and 400;
    // halves away from zero would give 3 and 4, so 300 and 400; cutting off would give 2 and 3.
    auto knight25 = Character<PlayerCharacterData>(100, 0, 0, 2.5f);
    auto knight35 = Character<PlayerCharacterData>(100, 0, 0, 3.5f);
    // Whatever the curve, level 1 gives the base.
    auto base = Character<CharacterData>(137, 41, 23, 9.7f);
    // 25 x 1.5 = 37.5; x 3 = 112.5; / 75 = 1.5; + 25 = 26.5.
    auto halfHp = Character<CharacterData>(25, 0, 0, 1.5f);
    // 1.1f x 25 is 27.5000006 in exact arithmetic, but the nearest float is 27.5.
    auto point11 = Character<CharacterData>(25, 25, 25, 1.1f);
    // 1.1f x 15 is slightly above 16.5 in exact arithmetic, but the nearest float is 16.5, which
    // goes to the even 16. The same product in double stays above the half and would give 17.
    point11->StatusChance = 15;
    // 1.3f x 25 = 32.4999988 rounds to the float 32.5.
    auto point13 = Character<CharacterData>(85, 0, 25, 1.3f);
    // Critical rate 5 on a curve that steps from 1 to 2.5 between levels 9 and 10.
    auto crit = Character<CharacterData>(0, 0, 0, 1.0f);
    // Critical rate is curve x base with no level term of its own: 1 x 5 = 5 at level 9, and 2.5 x
    // 5 = 12.5, which goes to 12, at level 10.
    crit->CriticalRate = 5;
    // Replaces the flat curve set by Character. The tested levels 9 and 10 both lie on keys, so
    // interpolation plays no part, and a lookup that is one level off would give 5 instead of 12
    // at level 10.
    crit->CRTGrowth = AnimationCurve{Keyframe(1, 1), Keyframe(9, 1), Keyframe(10, 2.5f), Keyframe(20, 4)};
    crit->CriticalMultiplier = 5;
    // 0.5 x 5 = 2.5 goes to 2. Here the product is rounded; rounding the curve first would give 0
    // x 5 = 0.
    crit->CRTMGrowth = Flat(0.5f);

    WeaponData armor;
    armor.MaxHealth = 40;
    // The curve is rounded before it is multiplied: 2.5 goes to 2 and 40 x 2 = 80. Multiplying
    // first would give 100.
    armor.HealthGrowth = Flat(2.5f);
    armor.Strength = 7;
    armor.StrengthGrowth = Flat(1.5f);
    armor.Defense = 3;
    // 0.5 goes to the even neighbour 0, so the whole stat is 0 whatever the base. A curve must be
    // above 0.5 before armor gives any defense.
    armor.DefenseGrowth = Flat(0.5f);
    armor.CriticalRate = 4;
    armor.CriticalRateGrowth = Flat(3.5f);
    armor.CriticalMultiplier = 2;
    // 4.5 goes to 4, giving 2 x 4 = 8; rounding the half upwards would give 10.
    armor.CriticalMultiplierGrowth = Flat(4.5f);
    // Experience has no base to multiply; the curve value itself is rounded. 100.5 goes down to
    // 100 and 101.5 up to 102, a pair that neither cutting off nor rounding halves upwards would
    // produce.
    armor.ExpGrowth = AnimationCurve{Keyframe(1, 100.5f), Keyframe(2, 101.5f)};

    // In the row texts L is the first argument of a rune getter and i the second. A stat that the
    // affinity does not give must come out as 0, and the tables check several of those as well.
    auto life = Rune(Affinity::Life);
    auto knowledge = Rune(Affinity::Knowledge);
    auto courage = Rune(Affinity::Courage);
    auto endurance = Rune(Affinity::Endurance);
    auto control = Rune(Affinity::Control);
    // Short names for the table only. The unique_ptrs above still own the runes and must outlive
    // the loop that calls the lambdas.
    auto* L = life.get();
    auto* K = knowledge.get();
    auto* C = courage.get();
    auto* E = endurance.get();
    auto* O = control.get();

    // Rows with i = 4 drive terms below zero, where flooring and cutting off differ. Life L1 i4
    // strength is floor(1 x 0.5 x -1) + 3 = -1 + 3 = 2, while cutting off would give 3. Its
    // courage is 2 + floor(-1 / 3) = 2 - 1 = 1, while C++ integer division would give 0 for the
    // quotient and so 2. Subtracting a negative floor adds: its life is 5 - (-1) = 6.
    const std::vector<FormulaCase> cases = {
        // Character growth.
        {"HP(16), flat 1.5, 100: 1.5 x 100 x 15 / 75 + 100", [&] { return hp15->CalculateHP(16); }, 130},
        {"knight HP(16), flat 1.5, 100: 100 x round(1.5)", [&] { return knight15->CalculateHP(16); }, 200},
        {"knight HP, curve 2.5 rounds to 2 (half)", [&] { return knight25->CalculateHP(7); }, 200},
        {"knight HP, curve 3.5 rounds to 4", [&] { return knight35->CalculateHP(7); }, 400},
        {"knight strength uses the common formula", [&] { return knight15->CalculateStrength(1); }, 0},
        {"HP(1) is the base", [&] { return base->CalculateHP(1); }, 137},
        {"strength(1) is the base", [&] { return base->CalculateStrength(1); }, 41},
        {"defense(1) is the base", [&] { return base->CalculateDefense(1); }, 23},
        {"HP(4), 26.5 goes to 26 (half)", [&] { return halfHp->CalculateHP(4); }, 26},
        {"HP(16), 1.1: 27.5 x 15 / 75 + 25 = 30.5 (float, half)", [&] { return point11->CalculateHP(16); }, 30},
        {"strength(13), 1.1: 27.5 x 12 / 60 + 25 = 30.5 (float, half)",
         [&] { return point11->CalculateStrength(13); }, 30},
        {"defense(15), 1.1: 27.5 x 14 / 70 + 25 = 30.5 (float, half)",
         [&] { return point11->CalculateDefense(15); }, 30},
        {"status chance, 1.1 x 15 = 16.5 in float (float, half)", [&] { return point11->CalculateStatusChance(3); }, 16},
        {"defense(15), 1.3: 32.5 x 14 / 70 + 25 = 31.5 goes to 32 (float)",
         [&] { return point13->CalculateDefense(15); }, 32},
        // 1.3f x 85 -> 110.49999237; x 75 -> 8287.4990234; / 75 -> 110.49998474;
        // + 85 -> 195.49998474: just below the half, although exact arithmetic gives
        // 195.4999959, whose nearest float is 195.5.
        {"HP(76), 1.3, 85: rounding on the way stays below the half (float)",
         [&] { return point13->CalculateHP(76); }, 195},
        {"critical rate at level 9 reads the curve at 9", [&] { return crit->CalculateCriticalRate(9); }, 5},
        {"critical rate at level 10: 2.5 x 5 = 12.5 (half)", [&] { return crit->CalculateCriticalRate(10); }, 12},
        {"critical multiplier 0.5 x 5 = 2.5 (half)", [&] { return crit->CalculateCriticalMultiplier(4); }, 2},
        // Armor.
        {"armor exp(1), 100.5 (half)", [&] { return armor.GetExp(1); }, 100},
        {"armor exp(2), 101.5", [&] { return armor.GetExp(2); }, 102},
        {"armor health 40 x round(2.5) (half)", [&] { return armor.GetHealth(3); }, 80},
        {"armor strength 7 x round(1.5)", [&] { return armor.GetStrength(3); }, 14},
        {"armor defense 3 x round(0.5) (half)", [&] { return armor.GetDefense(3); }, 0},
        {"armor critical rate 4 x round(3.5)", [&] { return armor.GetCriticalRate(3); }, 16},
        {"armor critical multiplier 2 x round(4.5) (half)", [&] { return armor.GetCriticalMultiplier(3); }, 8},

        // Runes; affinity points Life 5, Knowledge 6, Courage 2, Endurance 4, Control 3.
        {"Life L2 i0 health (10 x 0 + 60) x 2", [&] { return L->GetHealth(2, 0); }, 120},
        {"Life L2 i0 strength floor(2 x 0.5 x 3) + 6", [&] { return L->GetStrength(2, 0); }, 9},
        {"Life L2 i0 life 2 x (5 - 1)", [&] { return L->GetLife(2, 0); }, 8},
        {"Life L2 i0 defense", [&] { return L->GetDefense(2, 0); }, 0},
        {"Life L2 i0 energy", [&] { return L->GetEnergy(2, 0); }, 0},
        {"Life L2 i0 knowledge", [&] { return L->GetKnowledge(2, 0); }, 0},
        {"Life L2 i0 courage 2 x (2 + floor(3 / 3))", [&] { return L->GetCourage(2, 0); }, 6},
        {"Life L2 i0 endurance 2 x (4 - |0 - 1|)", [&] { return L->GetEndurance(2, 0); }, 6},
        {"Life L2 i0 control", [&] { return L->GetControl(2, 0); }, 0},
        {"Life L1 i4 health", [&] { return L->GetHealth(1, 4); }, 100},
        {"Life L1 i4 strength floor(-0.5) + 3 floors below zero", [&] { return L->GetStrength(1, 4); }, 2},
        {"Life L1 i4 life 5 - floor(-0.5)", [&] { return L->GetLife(1, 4); }, 6},
        {"Life L1 i4 courage 2 + floor(-1 / 3)", [&] { return L->GetCourage(1, 4); }, 1},
        {"Life L1 i4 endurance 4 - |4 - 1|", [&] { return L->GetEndurance(1, 4); }, 1},
        {"Knowledge L3 i1 strength", [&] { return K->GetStrength(3, 1); }, 12},
        {"Knowledge L3 i1 defense floor(3 x 0.5 x 2) + 9", [&] { return K->GetDefense(3, 1); }, 12},
        {"Knowledge L3 i1 knowledge 3 x (6 - 1)", [&] { return K->GetKnowledge(3, 1); }, 15},
        {"Knowledge L3 i1 endurance 3 x (4 + floor(2 / 3))", [&] { return K->GetEndurance(3, 1); }, 12},
        {"Knowledge L3 i1 control 3 x (3 - 0)", [&] { return K->GetControl(3, 1); }, 9},
        {"Knowledge L3 i1 health", [&] { return K->GetHealth(3, 1); }, 0},
        {"Knowledge L3 i1 life", [&] { return K->GetLife(3, 1); }, 0},
        {"Knowledge L3 i1 courage", [&] { return K->GetCourage(3, 1); }, 0},
        {"Knowledge L3 i2 defense floor(4.5) + 9", [&] { return K->GetDefense(3, 2); }, 13},
        {"Knowledge L3 i2 strength floor(1.5) + 9", [&] { return K->GetStrength(3, 2); }, 10},
        {"Knowledge L3 i2 knowledge 3 x (6 - floor(0.5))", [&] { return K->GetKnowledge(3, 2); }, 18},
        {"Knowledge L3 i2 control 3 x (3 - 1)", [&] { return K->GetControl(3, 2); }, 6},
        {"Courage L1 i0 critical multiplier 3 + 0 + round(0.5) + 2 (half)",
         [&] { return C->GetCriticalMultiplier(1, 0); }, 5},
        {"Courage L1 i4 critical multiplier 3 + 8 + round(2.5) + 2 (half)",
         [&] { return C->GetCriticalMultiplier(1, 4); }, 15},
        {"Courage L5 i0 critical multiplier 15 + 0 + round(2.5) + 2 (half)",
         [&] { return C->GetCriticalMultiplier(5, 0); }, 19},
        {"Courage L2 i2 critical multiplier 6 + 4 + round(3) + 2", [&] { return C->GetCriticalMultiplier(2, 2); }, 15},
        {"Courage L1 i0 strength floor(1.5) + 3", [&] { return C->GetStrength(1, 0); }, 4},
        {"Courage L1 i0 life 5 - 1", [&] { return C->GetLife(1, 0); }, 4},
        {"Courage L1 i0 courage 2 - floor(0.5)", [&] { return C->GetCourage(1, 0); }, 2},
        {"Courage L1 i0 control 3 + floor(1 / 3)", [&] { return C->GetControl(1, 0); }, 3},
        {"Courage L2 i2 strength floor(1) + 6", [&] { return C->GetStrength(2, 2); }, 7},
        {"Courage L2 i2 life 2 x (5 - 1)", [&] { return C->GetLife(2, 2); }, 8},
        {"Courage L2 i2 courage 2 x (2 - floor(1.5))", [&] { return C->GetCourage(2, 2); }, 2},
        {"Courage L2 i2 control 2 x (3 + floor(3 / 3))", [&] { return C->GetControl(2, 2); }, 8},
        {"Courage defense", [&] { return C->GetDefense(2, 2); }, 0},
        {"Courage critical rate", [&] { return C->GetCriticalRate(2, 2); }, 0},
        {"Endurance L1 i0 endurance 4 + floor(0.5)", [&] { return E->GetEndurance(1, 0); }, 4},
        {"Endurance L1 i1 endurance 4 + floor(1)", [&] { return E->GetEndurance(1, 1); }, 5},
        {"Endurance L1 i2 endurance 4 + floor(1.5)", [&] { return E->GetEndurance(1, 2); }, 5},
        {"Endurance L2 i1 health (10 + 60) x 2", [&] { return E->GetHealth(2, 1); }, 140},
        {"Endurance L2 i1 defense floor(2 x 0.5 x 2) + 6", [&] { return E->GetDefense(2, 1); }, 8},
        {"Endurance L2 i1 life 2 x (5 + floor(2 / 3))", [&] { return E->GetLife(2, 1); }, 10},
        {"Endurance L2 i1 knowledge 2 x (6 - 0)", [&] { return E->GetKnowledge(2, 1); }, 12},
        {"Endurance L2 i1 endurance 2 x (4 + 1)", [&] { return E->GetEndurance(2, 1); }, 10},
        {"Endurance L2 i1 strength", [&] { return E->GetStrength(2, 1); }, 0},
        {"Endurance L2 i1 courage", [&] { return E->GetCourage(2, 1); }, 0},
        {"Endurance L3 i2 defense floor(1.5) + 9", [&] { return E->GetDefense(3, 2); }, 10},
        {"Endurance L3 i2 life 3 x (5 + floor(3 / 3))", [&] { return E->GetLife(3, 2); }, 18},
        {"Control L1 i2 critical rate round(4.5 x 2 / 5) = round(1.8)", [&] { return O->GetCriticalRate(1, 2); }, 2},
        {"Control L5 i0 critical rate round(17.5 x 2 / 5)", [&] { return O->GetCriticalRate(5, 0); }, 7},
        {"Control L5 i0 defense floor(7.5) + 15", [&] { return O->GetDefense(5, 0); }, 22},
        {"Control L5 i0 control 5 x (3 - floor(1.5))", [&] { return O->GetControl(5, 0); }, 10},
        {"Control L5 i0 knowledge 5 x (6 - 1)", [&] { return O->GetKnowledge(5, 0); }, 25},
        {"Control L5 i0 courage 5 x (2 + floor(3 / 3))", [&] { return O->GetCourage(5, 0); }, 15},
        {"Control health", [&] { return O->GetHealth(5, 0); }, 0},
        {"Control strength", [&] { return O->GetStrength(5, 0); }, 0},
        {"Control critical multiplier", [&] { return O->GetCriticalMultiplier(5, 0); }, 0},
        {"Control energy", [&] { return O->GetEnergy(5, 0); }, 0},
    };
    for (const FormulaCase& c : cases) {
        // EXPECT rather than ASSERT, so one wrong row does not hide the ones after it.
        EXPECT_EQ(c.value(), c.expected) << c.what;
    }
}

// Callers hold the knight's asset as a CharacterData and must get its own health rule.
TEST(GrowthAndRuneFormulas, TheKnightsHealthRuleIsReachedThroughTheBase) {
    auto knight = Character<PlayerCharacterData>(100, 0, 0, 1.5f);
    const CharacterData& asBase = *knight;
    // The common formula would give 1.5 x 100 x 15 / 75 + 100 = 130 for the same numbers. Getting
    // 100 x round(1.5) = 200 shows that the call through the base reference is virtual and ends in
    // the knight's own rule.
    EXPECT_EQ(asBase.CalculateHP(16), 200);
}

}  // namespace
