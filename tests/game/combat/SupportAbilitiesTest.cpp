/*
 * Checks the heal and buff arithmetic on its own, then the abilities in a scene of fighters on
 * layer 9. The scene tests build a caster and its allies through the fixture, call UseAbility and
 * let time run before they read health or active statuses. BuffAbilitiesTest adds an object
 * manager with the status templates that the buff tests apply.
 */
#include <gtest/gtest.h>

#include "game/characters/CharacterManager.h"
#include "game/combat/AtkDown.h"
#include "game/combat/AtkUp.h"
#include "game/combat/BuffAndDebuffAbility.h"
#include "game/combat/HealAbility.h"
#include "game/stages/GeneralObjectManager.h"
#include "game/stages/LevelManager.h"
#include "tests/game/StateOnlyLevel.h"
#include "tests/game/characters/EnemyFixture.h"

namespace game::testing {
namespace {

using BuffType = StatusEffectEquip::BuffType;
constexpr int kEnemyMask = 1 << 9;

// The rows fit skill x strength / 5, rounded with halves to even and held between 0 and 50: 0.5 x
// 13 / 5 = 1.3 gives 1, and 300 / 5 = 60 gives 50.
TEST(HealFormula, PercentIsRoundedAndClamped) {
    struct Row {
        float skill;
        int strength, percent;
    };
    const Row rows[] = {
        {1.0f, 0, 0},     {1.0f, 25, 5},   {0.5f, 13, 1},   // 1.3
        {2.5f, 1, 0},     {1.0f, 300, 50}, {-1.0f, 50, 0},  // 0.5 to even, clamps
        {1.0f, 12, 2},                                      // 2.4
    };
    for (const Row& r : rows) EXPECT_EQ(HealAbility::HealPercent(r.skill, r.strength), r.percent) << r.skill << "/" << r.strength;
    // The next two amounts both end in a half, which tells rounding to even from rounding up: the
    // latter would turn 6.5 into 7.
    EXPECT_EQ(HealAbility::HealAmount(5, 150), 8);  // 7.5 to even
    EXPECT_EQ(HealAbility::HealAmount(5, 130), 6);  // 6.5 to even
    EXPECT_EQ(HealAbility::HealAmount(0, 130), 0);
}

TEST(BuffFormula, RateAndDurationAreClamped) {
    struct RateRow {
        float skill;
        int strength, rate;
    };
    for (const RateRow r : {RateRow{1.0f, 0, 0}, RateRow{1.0f, 25, 6}, RateRow{1.0f, 50, 12}, RateRow{1.5f, 10, 4},
                            RateRow{1.0f, 5, 1}, RateRow{1.0f, 300, 50}, RateRow{-2.0f, 50, 0}}) {
        EXPECT_EQ(BuffAndDebuffAbility::EffectRate(r.skill, r.strength), r.rate) << r.skill << "/" << r.strength;
    }
    struct DurationRow {
        int rate, multiplier;
        float seconds;
    };
    // The seconds fit rate x multiplier / 200, held between 3 and 30: 10 x 150 / 200 = 7.5 passes
    // through, 4 x 100 / 200 = 2 is raised to 3, and 100 is cut to 30.
    for (const DurationRow d : {DurationRow{0, 0, 3.0f}, DurationRow{4, 100, 3.0f}, DurationRow{12, 100, 6.0f},
                                DurationRow{10, 150, 7.5f}, DurationRow{100, 200, 30.0f}}) {
        EXPECT_FLOAT_EQ(BuffAndDebuffAbility::EffectDuration(d.rate, d.multiplier), d.seconds) << d.rate << "/" << d.multiplier;
    }
}

// A healer or buffer among allies on the enemy layer; bodies 1 x 1.
class SupportAbilitiesTest : public EnemyFixture {
protected:
    SupportAbilitiesTest() {
        level = MakeStateOnlyLevel(log);
        level->BattleReady = true;
        MakeFloor(eng::Bounds({0, 0, 0}, {40, 10, 0}));
        // Kept in a field because a test destroys it to see what the heal does without a registry.
        registry = MakeObject("Registry")->AddComponent<CharacterManager>();
    }

    template <class Kind>
    AiFighter MakeCaster(const eng::Vector3& at, int strength, const std::function<void(Kind&)>& configure) {
        // The test's configure runs last, so it can override the strength, mask and range set
        // here. It is called without a check for emptiness, so a caller must pass a real function.
        return MakeAi<ProbeController, Kind>(at, CharacterTypes::Enemy, 9, [&](AiFighter& f, ProbeController&) {
            f.character->_data->Strength = strength;
            auto* kind = f.body->GetComponent<Kind>();
            kind->TargetLayerMask = kEnemyMask;
            kind->Range = 2.0f;  // a 4 x 4 box
            configure(*kind);
        }, 100, "Caster");
    }
    AiFighter MakeAlly(const eng::Vector3& at, int health, int maxHealth = 100) {
        AiFighter f = MakeAi<ProbeController>(at, CharacterTypes::Enemy, 9, {}, maxHealth, "Ally");
        // Lowered after the fighter is built, so maxHealth stays the base that a percentage heal
        // is taken from.
        f.character->CurrentHealth = health;
        return f;
    }

    LevelManager* level = nullptr;
    CharacterManager* registry = nullptr;
};

TEST_F(SupportAbilitiesTest, HealAllSkipsTheCasterAndReachesAlliesAnywhere) {
    // Strength 25: 5 % of each maximum health.
    AiFighter caster = MakeCaster<HealAbility>({0, 0, 0}, 25, [](HealAbility& h) { h.HealingType = HealAbility::HealType::All; });
    caster.character->CurrentHealth = 50;
    AiFighter near = MakeAlly({1, 0, 0}, 50);
    // Well outside the caster's box. 5 % of its own maximum of 200 is 10, so 50 becomes 60; a
    // share of the caster's maximum would give 55.
    AiFighter far = MakeAlly({15, 0, 0}, 50, 200);
    AiFighter player = MakeAi<ProbeController>({1, 1, 0}, CharacterTypes::Player, 8, {}, 100, "Knight");
    player.character->CurrentHealth = 50;
    auto* heal = caster.body->GetComponent<HealAbility>();
    EXPECT_TRUE(heal->UseFromAnywhere);
    heal->UseAbility();
    Step();
    EXPECT_EQ(caster.character->CurrentHealth, 50);
    EXPECT_EQ(near.character->CurrentHealth, 55);
    EXPECT_EQ(far.character->CurrentHealth, 60);
    EXPECT_EQ(player.character->CurrentHealth, 50) << "not on a target layer";
}

TEST_F(SupportAbilitiesTest, HealAllWithoutRegistryHealsNobody) {
    AiFighter caster = MakeCaster<HealAbility>({0, 0, 0}, 25, [](HealAbility& h) { h.HealingType = HealAbility::HealType::All; });
    AiFighter near = MakeAlly({1, 0, 0}, 50);
    // Removed before the use, with a step and an assertion to confirm it is gone. The ally stands
    // one unit away, within the box, so its unchanged 50 shows that the heal does not fall back on
    // an area search.
    eng::Destroy(&registry->gameObject());
    Step();
    ASSERT_EQ(CharacterManager::TryGetInstance(), nullptr);
    caster.body->GetComponent<HealAbility>()->UseAbility();
    Step();
    EXPECT_EQ(near.character->CurrentHealth, 50);
}

TEST_F(SupportAbilitiesTest, HealAreaReachesOnlyThisCastsHits) {
    AiFighter caster = MakeCaster<HealAbility>({0, 0, 0}, 25, [](HealAbility& h) { h.HealingType = HealAbility::HealType::Area; });
    caster.character->CurrentHealth = 50;
    AiFighter a = MakeAlly({1, 0, 0}, 50);
    AiFighter b = MakeAlly({-1, 0, 0}, 50);
    auto* heal = caster.body->GetComponent<HealAbility>();
    heal->UseAbility();
    Step();
    EXPECT_EQ(caster.character->CurrentHealth, 55) << "the caster stands in its own box";
    EXPECT_EQ(a.character->CurrentHealth, 55);
    EXPECT_EQ(b.character->CurrentHealth, 55);
    // A walks far off; its slot from the first cast is left over but not this cast's.
    a.root->transform().SetPosition({15, 0, 0});
    // The first cast hit three bodies, the caster and both allies; this one finds two. B therefore
    // goes 50, 55, 60 while A keeps its single heal.
    heal->UseAbility();
    Step();
    EXPECT_EQ(a.character->CurrentHealth, 55) << "a left-over slot heals nobody far away";
    EXPECT_EQ(b.character->CurrentHealth, 60);
}

TEST_F(SupportAbilitiesTest, HealOnePicksTheLowestRatioAndSkipsZeroMaximum) {
    AiFighter caster = MakeCaster<HealAbility>({0, 0, 0}, 25, [](HealAbility& h) { h.HealingType = HealAbility::HealType::One; });
    caster.body->layer = 8;  // out of its own search, so the first slot is the one without a ratio
    AiFighter empty = MakeAlly({0, 1, 0}, 0, 100);
    // Health 0 over maximum 0 has no ratio. In floating point it is NaN, which loses every
    // less-than comparison, so a search that started from it would never move on to the wounded
    // allies.
    empty.character->CurrentCharacterStatus.MaxHealth = 0;
    // Both wounded allies stand at 40 of 100, so their order alone decides which one gets the 5
    // points.
    AiFighter hurt = MakeAlly({1, 0, 0}, 40);
    AiFighter hurtToo = MakeAlly({-1, 0, 0}, 40);
    auto* heal = caster.body->GetComponent<HealAbility>();
    heal->UseAbility();
    Step();
    EXPECT_EQ(hurt.character->CurrentHealth, 45) << "the earliest of a tie";
    EXPECT_EQ(hurtToo.character->CurrentHealth, 40);
    EXPECT_EQ(heal->Target(), hurt.character);
}

TEST_F(SupportAbilitiesTest, DisabledHealerHealsNothingLater) {
    AiFighter caster = MakeCaster<HealAbility>({0, 0, 0}, 25, [](HealAbility& h) {
        h.HealingType = HealAbility::HealType::All;
        h.HealDelay = 0.5f;
    });
    AiFighter near = MakeAlly({1, 0, 0}, 50);
    auto* heal = caster.body->GetComponent<HealAbility>();
    heal->UseAbility();
    heal->UseAbility();
    EXPECT_EQ(heal->PendingHeals(), 2);
    // Both heals are still waiting out their 0.5 s here. Running a full second afterwards passes
    // both due times, so a heal that survived the disabling would show as 55 or 60.
    heal->SetEnabled(false);
    RunFor(1.0f);
    EXPECT_EQ(near.character->CurrentHealth, 50);
}

class BuffAbilitiesTest : public SupportAbilitiesTest {
protected:
    BuffAbilitiesTest() {
        objects = MakeObject("Objects")->AddComponent<GeneralObjectManager>();
        AddTemplate<AtkUp>();
        AddTemplate<AtkDown>();
    }
    template <class T>
    void AddTemplate() {
        // The templates enter the manager's list in the constructor, before a test builds its
        // caster. Each is made inactive before its effect is added.
        eng::GameObject* t = MakeObject("Template");
        t->SetActive(false);
        t->AddComponent<T>();
        objects->StatusEffectPrefab.emplace_back(t);
    }
    static StatusEffect* Active(const AiFighter& f, StatusEffectType type) {
        // Searching with find adds no entry for an absent type, so asking for a status cannot
        // create one.
        auto it = f.statusEquip->ActiveStatusDict.find(type);
        return it == f.statusEquip->ActiveStatusDict.end() ? nullptr : it->second.get();
    }

    GeneralObjectManager* objects = nullptr;
};

TEST_F(BuffAbilitiesTest, AreaBuffAppliesRateAndDurationToThisCastsHits) {
    // Strength 50: rate 12; critical 12 x 100: 6 s.
    AiFighter caster = MakeCaster<BuffAndDebuffAbility>({0, 0, 0}, 50, [](BuffAndDebuffAbility& b) {
        b.Effect = BuffAndDebuffAbility::EffectType::Area;
        b.BuffList = {BuffType::AtkUp};
    });
    caster.character->CurrentCharacterStatus.CriticalRate = 12;
    caster.character->CurrentCharacterStatus.CriticalMultiplier = 100;
    AiFighter ally = MakeAlly({1, 0, 0}, 100);
    AiFighter far = MakeAlly({15, 0, 0}, 100);
    caster.body->GetComponent<BuffAndDebuffAbility>()->UseAbility();
    Step();
    // A dynamic_cast of null gives null, so the assertion below covers both a missing status and
    // one that is not a BuffDebuff.
    auto* up = dynamic_cast<BuffDebuff*>(Active(ally, StatusEffectType::AtkUp));
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->EffectRate, 12);
    EXPECT_FLOAT_EQ(up->StatusLifespan, 6.0f);
    EXPECT_EQ(Active(far, StatusEffectType::AtkUp), nullptr);
}

TEST_F(BuffAbilitiesTest, StrengthZeroStillAppliesAZeroRateDebuff) {
    AiFighter caster = MakeCaster<BuffAndDebuffAbility>({0, 0, 0}, 0, [](BuffAndDebuffAbility& b) {
        b.Effect = BuffAndDebuffAbility::EffectType::One;
        b.BuffList = {BuffType::AtkDown};
    });
    // The caster is on the target layer and inside its own box, so it is a candidate too. Full
    // health makes the ally at 10 of 100 the weaker of the two.
    caster.character->CurrentHealth = 100;
    AiFighter weak = MakeAlly({1, 0, 0}, 10);
    caster.body->GetComponent<BuffAndDebuffAbility>()->UseAbility();
    Step();
    auto* down = dynamic_cast<BuffDebuff*>(Active(weak, StatusEffectType::AtkDown));
    ASSERT_NE(down, nullptr);
    // A rate of 0 must still leave an active status: the strength weakens the effect without
    // suppressing it.
    EXPECT_EQ(down->EffectRate, 0);
    EXPECT_EQ(Active(caster, StatusEffectType::AtkDown), nullptr) << "the healthier caster is not the weakest";
}

}  // namespace
}  // namespace game::testing
