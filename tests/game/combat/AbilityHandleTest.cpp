/*
 * Checks how an ability handle draws from a weighted list, how it sets the ultimate aside, and how
 * the weakest of several candidates is picked. Abilities and handles are all components of one
 * holder object: Add makes an ability, Set fills a handle's list and initializes it, and Draws
 * tallies repeated draws. Chances are tested twice, once exactly through a fixed roll and once
 * loosely by counting many random draws.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.h"
#include "game/combat/AbilityHandle.h"
#include "game/combat/BossAbilityHandle.h"
#include "game/combat/UltimateAbility.h"
#include "game/combat/Weakest.h"
#include "tests/game/characters/FighterFixture.h"

namespace game::testing {
namespace {

// A kind built on the ultimate: an ordinary entry of a set.
class DerivedUltimate : public UltimateAbility {};

// The ability pointers stay null because these lists serve only the index lookup, where just the
// chances differ from row to row.
std::vector<AbilityData> Weights(std::initializer_list<int> chances) {
    std::vector<AbilityData> entries;
    for (int c : chances) entries.push_back(AbilityData{nullptr, c});
    return entries;
}

// With chances 3 and 1 the running sums are 3 and 4, so rolls 1 to 3 land on index 0 and roll 4 on
// index 1.
TEST(AbilityDrawTest, TheRollFromOneToTheTotalWalksTheRunningSums) {
    struct Row {
        std::vector<AbilityData> entries;
        int r;
        int index;
    };
    // Two edge rows: with all chances zero a roll of 1 still answers index 0, while an empty list
    // answers -1.
    const Row rows[] = {
        {Weights({3, 1}), 1, 0}, {Weights({3, 1}), 3, 0},    {Weights({3, 1}), 4, 1},
        {Weights({1, 1, 1}), 1, 0}, {Weights({1, 1, 1}), 2, 1}, {Weights({1, 1, 1}), 3, 2},
        {Weights({1}), 1, 0},    {Weights({0, 0}), 1, 0},    {{}, 1, -1},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(AbilityHandle::IndexForRoll(row.entries, row.r), row.index) << row.r;
    }
}

class AbilityHandleTest : public FighterFixture {
protected:
    // The mask holds one bit per layer, so 1 << 9 aims the ability at layer 9.
    template <class A = Ability>
    A* Add(int mask = 0) {
        A* a = holder->AddComponent<A>();
        a->TargetLayerMask = mask;
        return a;
    }
    // The list has to be in place before Initialize, which sorts out the ultimate and the current
    // ability from it. Each call adds one more handle to the same holder.
    template <class H = AbilityHandle>
    H* Set(const std::vector<AbilityData>& entries) {
        H* h = holder->AddComponent<H>();
        h->AbilityDataList = entries;
        h->Initialize();
        return h;
    }
    // Counts draws per ability; a draw that answers none would be tallied under the null key.
    std::map<Ability*, int> Draws(AbilityHandle& h, bool withUltimate, int n) {
        std::map<Ability*, int> seen;
        for (int i = 0; i < n; ++i) ++seen[h.GetRandomAbility(0.0f, withUltimate)];
        return seen;
    }

    eng::GameObject* holder = MakeObject("Body");
};

TEST_F(AbilityHandleTest, SeededDrawsReachEveryWeightedEntry) {
    // A fixed seed makes the counts below repeat from run to run.
    eng::Random::InitState(1234);
    Ability* a = Add();
    Ability* b = Add();
    Ability* c = Add();
    AbilityHandle* threeOne = Set({{a, 3}, {b, 1}});
    std::map<Ability*, int> seen = Draws(*threeOne, false, 400);
    // The size is read before the subscripts below, because operator[] would insert a missing
    // ability and hide its absence.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[b], 50);   // about a quarter of 400
    EXPECT_LT(seen[b], 150);
    // Only one handle is on the holder here, so the lookup finds threeOne. The new list takes
    // effect through a second Initialize.
    holder->GetComponent<AbilityHandle>()->AbilityDataList = {{a, 1}, {b, 1}, {c, 1}};
    threeOne->Initialize();
    seen = Draws(*threeOne, false, 300);
    for (Ability* x : {a, b, c}) {
        EXPECT_GT(seen[x], 60);  // about a third each
    }
}

TEST_F(AbilityHandleTest, TheUltimateIsSetAsideAndDrawnOnlyWhenAskedFor) {
    Ability* a = Add();
    auto* ult = Add<UltimateAbility>(1 << 9);
    Ability* b = Add();
    AbilityHandle* h = Set({{ult, 2}, {a, 3}, {b, 1}});
    EXPECT_EQ(h->CurrentAbility, ult);  // entry 0, even as the ultimate
    EXPECT_EQ(h->UltimateAbility, ult);
    std::map<Ability*, int> seen = Draws(*h, false, 200);
    // Uses count, not operator[], so that asking for the ultimate does not add it to the map ahead
    // of the size check.
    EXPECT_EQ(seen.count(ult), 0u);
    EXPECT_EQ(seen.size(), 2u);
    seen = Draws(*h, true, 300);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(AbilityHandleTest, AKindDerivedFromTheUltimateIsAnOrdinaryEntry) {
    // The ultimate is recognised by its exact kind. Were derived kinds matched too, this sole
    // entry would be set aside and the draw would answer none.
    auto* derived = Add<DerivedUltimate>();
    AbilityHandle* h = Set({{derived, 1}});
    EXPECT_EQ(h->GetRandomAbility(0.0f, false), derived);
}

TEST_F(AbilityHandleTest, DrawsOverNothingAnswerNone) {
    auto* ult = Add<UltimateAbility>();
    Ability* a = Add(1 << 8);
    EXPECT_EQ(Set({})->GetRandomAbility(0.0f, false), nullptr);
    // The only entry is the ultimate, which leaves nothing to draw when it is not asked for.
    EXPECT_EQ(Set({{ult, 1}})->GetRandomAbility(0.0f, false), nullptr);
    // A boss handle answers none to this call although a has a chance of 1; a plain handle with
    // the same list would draw a.
    auto* boss = Set<BossAbilityHandle>({{a, 1}, {ult, 1}});
    EXPECT_EQ(boss->GetRandomAbility(0.0f, false), nullptr);
    EXPECT_EQ(Set({{a, 1}})->GetRandomAbilityAtLayer(9), nullptr);
}

TEST_F(AbilityHandleTest, ThePerLayerDrawTakesOnlyEntriesAimedAtThatLayer) {
    Ability* a = Add(1 << 8);
    Ability* b = Add(1 << 9);
    Ability* c = Add(1 << 8);
    AbilityHandle* h = Set({{a, 1}, {b, 1}, {c, 1}});
    // Repeated because the draw is random: b alone carries the bit for layer 9, so every round
    // must give it.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(h->GetRandomAbilityAtLayer(9), b);
    for (int i = 0; i < 20; ++i) EXPECT_NE(h->GetRandomAbilityAtLayer(8), b);
    EXPECT_FALSE(h->AnyAbilityAtLayer(8));  // its index is never filled
}

TEST_F(AbilityHandleTest, EntriesByIndexAndTurningWithTheFighter) {
    Ability* a = Add();
    Ability* b = Add();
    Ability* unlisted = Add();
    AbilityHandle* h = Set({{a, 1}, {b, 1}});
    EXPECT_EQ(h->GetAbilityCount(), 2);
    EXPECT_EQ(h->GetAbility(1), b);
    // Index 2 is one past the end and answers null.
    EXPECT_EQ(h->GetAbility(2), nullptr);
    EXPECT_EQ(h->GetDefaultAbility(), nullptr);
    h->FlipAllAbility();
    EXPECT_EQ(a->CurrentFacing, AbilityFacing::Left);
    EXPECT_EQ(b->CurrentFacing, AbilityFacing::Left);
    // This ability sits on the same object but not in the list, so turning goes by the entries and
    // not by the components.
    EXPECT_EQ(unlisted->CurrentFacing, AbilityFacing::Right);
}

TEST_F(AbilityHandleTest, WeakestTakesTheEarlierOfEqualKeys) {
    auto make = [this](int maxHealth, int health, float speed) {
        return MakeFighter(CharacterTypes::Enemy, [=](Fighter& f) {
                   f.character->CurrentCharacterStatus.MaxHealth = maxHealth;
                   f.character->CurrentHealth = health;
                   f.character->CurrentCharacterStatus.Speed = speed;
               }).character;
    };
    Character* a = make(100, 50, 3.0f);  // ratio 0.5
    Character* b = make(200, 100, 2.0f);  // ratio 0.5
    Character* c = make(100, 80, 2.0f);
    Weakest weakest;
    weakest.Parameter = WeakestParameter::CurrentHealth;
    EXPECT_EQ(weakest.ChooseTarget({a, b, c}), a);
    weakest.Parameter = WeakestParameter::Speed;
    // Speeds are 3, 2 and 2: b and c tie, and b comes first.
    EXPECT_EQ(weakest.ChooseTarget({a, b, c}), b);
    weakest.Parameter = WeakestParameter::MaxHealth;
    // The order is changed so that c stands before a; both have 100 against 200 for b.
    EXPECT_EQ(weakest.ChooseTarget({b, c, a}), c);
    EXPECT_EQ(weakest.ChooseTarget({}), nullptr);
    // A value outside the enum picks nobody, even with a single candidate.
    weakest.Parameter = static_cast<WeakestParameter>(9);
    EXPECT_EQ(weakest.ChooseTarget({a}), nullptr);
    // The abilities' own choice gives ties to the later one.
    Ability* chooser = Add();
    chooser->TargetType = TargetAlgorithm::WeakestCurrentHealth;
    EXPECT_EQ(chooser->ChooseTarget({a, b}), b);
}

}  // namespace
}  // namespace game::testing
