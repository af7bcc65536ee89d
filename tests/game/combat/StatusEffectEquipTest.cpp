/*
 * Checks how a fighter's status holder inflicts, refreshes, blocks, cancels and removes timed
 * effects and buffs. Effects enter by a roll on hit, by type, by template or as a buff. An
 * application may be refused because the target is dead, resists the type, has no template for it
 * or holds it at a higher priority. Holders take their lists when the unit is made, so save data,
 * resistances and authored chances must be in place first. Most tests pass the roll in directly,
 * which keeps them free of randomness, and identify the winning application by its lifespan.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/pool/Pool.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/AtkDown.h"
#include "game/combat/AtkUp.h"
#include "game/combat/Burn.h"
#include "game/combat/DefDown.h"
#include "game/combat/DefUp.h"
#include "game/combat/Freeze.h"
#include "game/combat/Poison.h"
#include "game/progression/ConsumableManager.h"
#include "game/stages/CameraController.h"
#include "game/stages/StageReference.h"
#include "tests/game/combat/StatusFixture.h"

namespace game::testing {
namespace {

using Type = StatusEffectType;
using Buff = StatusEffectEquip::BuffType;

// Registers the effect templates that the holders look up by type. Slow and AtkDown are left out:
// one test needs a type without a template, and another adds AtkDown for itself.
class StatusEffectEquipTest : public StatusFixture {
protected:
    StatusEffectEquipTest() {
        // Poison, Burn and Freeze get different lifespans, so a value of 5 or 6 also tells whose
        // template it came from. The interval of 100 is far longer than the tests run.
        AddTemplate<Poison>(5.0f, [](Poison& p) { p.Interval = 100.0f; });
        AddTemplate<Burn>(6.0f, [](Burn& b) { b.Interval = 100.0f; });
        AddTemplate<Freeze>(7.0f);
        AddTemplate<AtkUp>(8.0f);
        AddTemplate<DefUp>(8.0f);
        AddTemplate<DefDown>(8.0f);
    }
    // The id is static and outlives the fixture, so it is put back to -1 to keep a carried
    // consumable from reaching the next test's knight.
    ~StatusEffectEquipTest() override { StageReference::ConsumableUsedUniqueId = -1; }

    // A nature attacker keeps its authored chances.
    Unit Attacker(std::vector<StatusEffectInEquipment> entries) {
        return MakeUnit(CharacterTypes::Nature, 8, [&](Unit& u) { u.holder->StatusEffectEquipList = entries; },
                        "Attacker");
    }
    // The middle value is ApplyOnHit, which makes the entry take part in the roll on hit.
    static StatusEffectInEquipment Entry(Type type, int chance) { return {type, true, chance}; }
    // The effect must be active, since the looked-up pointer is used directly.
    float Lifespan(Unit& u, Type type) { return Active(u, type)->StatusLifespan; }
};

TEST_F(StatusEffectEquipTest, TheOnHitDrawWalksTheRunningSums) {
    struct Row {
        std::vector<StatusEffectInEquipment> entries;
        int draws;      // 1 to this, every value once
        int inflicted;  // draws that inflict something
    };
    // The range of draws is 100 per entry, whatever the chances are, and the draws that inflict
    // number as many as the chances add up to. With 40, 40 and 40, draws 1 to 40 give Poison, 41
    // to 80 Burn, 81 to 120 Freeze, and 121 to 300 nothing. An entry of 25 among two therefore
    // hits in 25 of 200 draws.
    const Row rows[] = {
        {{Entry(Type::Poison, 25), Entry(Type::Burn, 25)}, 200, 50},
        {{Entry(Type::Poison, 40), Entry(Type::Burn, 40), Entry(Type::Freeze, 40)}, 300, 120},
        {{Entry(Type::Poison, 100)}, 100, 100},
        {{Entry(Type::Poison, 0)}, 100, 0},
    };
    for (const Row& row : rows) {
        Unit attacker = Attacker(row.entries);
        ASSERT_EQ(attacker.holder->AllChance(), row.draws);
        Unit victim = MakeUnit(CharacterTypes::Enemy, 9);
        int inflicted = 0;
        for (int r = 1; r <= row.draws; ++r) {
            attacker.holder->ApplyRolledStatus(*victim.holder, true, r);
            if (!victim.holder->ActiveStatusDict.empty()) ++inflicted;
            // Clearing the victim lets each draw start from nothing, so an effect left by an
            // earlier draw can't be counted again.
            victim.holder->RemoveAllStatus();
        }
        EXPECT_EQ(inflicted, row.inflicted) << row.draws;
    }
    // Two entries of 25: a draw of 25 takes the first, 26 the second.
    Unit attacker = Attacker({Entry(Type::Poison, 25), Entry(Type::Burn, 25)});
    Unit victim = MakeUnit(CharacterTypes::Enemy, 9);
    attacker.holder->ApplyRolledStatus(*victim.holder, true, 25);
    EXPECT_TRUE(victim.holder->HasEffect(Type::Poison));
    attacker.holder->ApplyRolledStatus(*victim.holder, true, 26);
    EXPECT_TRUE(victim.holder->HasEffect(Type::Burn));
}

TEST_F(StatusEffectEquipTest, TheDrawReachesTheWholeTotal) {
    Unit attacker = Attacker({Entry(Type::Poison, 100), Entry(Type::Burn, 100)});
    // The starting values lie outside 1 to 200, so the first draw replaces both.
    int lowest = 1000, highest = 0;
    // With even draws, a particular value out of 200 is missed 4000 times in a row with a chance
    // of about two in a billion, so the test is stable in practice.
    for (int i = 0; i < 4000; ++i) {
        const int r = attacker.holder->DrawOnHitRoll();
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    EXPECT_EQ(lowest, 1);
    EXPECT_EQ(highest, 200);  // the last entry keeps its full weight
}

TEST_F(StatusEffectEquipTest, AHitRollsOnlyOnALiveTargetWithAManager) {
    // One entry at 100 covers the whole range of 100, so whatever number is drawn inflicts Poison
    // and the outcome depends on the target alone.
    Unit attacker = Attacker({Entry(Type::Poison, 100)});
    Unit victim = MakeUnit(CharacterTypes::Enemy, 9);
    victim.holder->OnDefeated();
    attacker.holder->ApplyStatusOnHit(victim.holder, true);
    EXPECT_FALSE(victim.holder->HasEffect(Type::Poison));
    victim.holder->gameObject().SetActive(false);
    victim.holder->gameObject().SetActive(true);  // alive again from the enable
    attacker.holder->ApplyStatusOnHit(victim.holder, true);
    EXPECT_TRUE(victim.holder->HasEffect(Type::Poison));
    EXPECT_FLOAT_EQ(Lifespan(victim, Type::Poison), 5.0f);  // the template's
    // Effects from a hit are stored at priority 0, the lowest the tests use.
    EXPECT_EQ(victim.holder->StoredPriority(Type::Poison), 0);
}

TEST_F(StatusEffectEquipTest, EnemiesInflictWithTheirStatusChance) {
    for (CharacterTypes type : {CharacterTypes::Enemy, CharacterTypes::Familiar, CharacterTypes::Boss, CharacterTypes::Clone}) {
        Unit u = MakeUnit(type, 9, [](Unit& v) {
            v.character->CurrentCharacterStatus.StatusChanceMultiplier = 25;
            // Chances of 90 and 0 show that the value is replaced, not scaled: both become 25,
            // even the entry that could not inflict before.
            v.holder->StatusEffectEquipList = {Entry(Type::Poison, 90), Entry(Type::Burn, 0)};
        });
        const int expected = type == CharacterTypes::Clone ? 90 : 25;  // clones keep what is authored
        EXPECT_EQ(u.holder->StatusEffectEquipList[0].Chance, expected) << static_cast<int>(type);
        EXPECT_EQ(u.holder->StatusEffectEquipList[1].Chance, type == CharacterTypes::Clone ? 0 : 25);
        EXPECT_TRUE(u.holder->StatusEffectEquipList[0].ApplyOnHit);
    }
}

TEST_F(StatusEffectEquipTest, APriorityBlocksLowerOnesUntilTheEffectEnds) {
    struct Row {
        int stored;
        int incoming;
        bool refreshed;
    };
    // An incoming priority equal to or above the stored one refreshes the effect and becomes the
    // stored one; a lower one changes nothing. For {1, 2} the lifespan goes from 3 to 4 and the
    // priority to 2, while {2, 1} leaves 3 and 2.
    const Row rows[] = {{0, 0, true}, {1, 0, false}, {1, 1, true}, {1, 2, true}, {2, 1, false}, {2, 2, true}, {2, 0, false}};
    for (const Row& row : rows) {
        Unit u = MakeUnit(CharacterTypes::Enemy, 9);
        u.holder->ApplyStatusOnThisCharacter(Type::Poison, 3.0f, false, true, row.stored);
        u.holder->ApplyStatusOnThisCharacter(Type::Poison, 4.0f, false, true, row.incoming);
        EXPECT_FLOAT_EQ(Lifespan(u, Type::Poison), row.refreshed ? 4.0f : 3.0f) << row.stored << "/" << row.incoming;
        EXPECT_EQ(u.holder->StoredPriority(Type::Poison), row.refreshed ? row.incoming : row.stored);
        // Ending the effect resets its priority to 0. Otherwise a past application at 2 would go
        // on blocking weaker ones.
        u.holder->RemoveStatus(Type::Poison);
        EXPECT_EQ(u.holder->StoredPriority(Type::Poison), 0);
        u.holder->ApplyStatusOnThisCharacter(Type::Poison, 2.0f, false, true, 0);  // free again
        EXPECT_FLOAT_EQ(Lifespan(u, Type::Poison), 2.0f);
    }
}

TEST_F(StatusEffectEquipTest, TheSlotReelAppliesAtPriorityOneWithItsOwnDuration) {
    Unit u = MakeUnit(CharacterTypes::Enemy, 9);
    eng::GameObject* burnTemplate = objects->GetStatusPrefab(Type::Burn);
    // This overload takes the template object and no priority; it stores 1 by itself. That places
    // it between the trap at 0 and the zone at 2, so the trap is refused, the zone takes over, and
    // a second reel result is then refused too.
    u.holder->ApplyStatusOnThisCharacter(*burnTemplate, 9.0f, false, true);
    EXPECT_FLOAT_EQ(Lifespan(u, Type::Burn), 9.0f);
    EXPECT_EQ(u.holder->StoredPriority(Type::Burn), 1);
    u.holder->ApplyStatusOnThisCharacter(Type::Burn, -1.0f, false, true, 0);  // a trap is blocked
    EXPECT_FLOAT_EQ(Lifespan(u, Type::Burn), 9.0f);
    u.holder->ApplyStatusOnThisCharacter(Type::Burn, 100.0f, true, true, 2);  // a zone overrides
    EXPECT_FLOAT_EQ(Lifespan(u, Type::Burn), 100.0f);
    EXPECT_TRUE(Active(u, Type::Burn)->NonLifespan);
    u.holder->ApplyStatusOnThisCharacter(*burnTemplate, 9.0f, false, true);  // now the reel is blocked
    EXPECT_FLOAT_EQ(Lifespan(u, Type::Burn), 100.0f);
}

TEST_F(StatusEffectEquipTest, ARefreshWithMinusOneTakesTheTemplatesLifespan) {
    Unit u = MakeUnit(CharacterTypes::Enemy, 9);
    // Starts as an effect without a time limit, so the refresh has two things to change: the
    // lifespan goes from 1 to the template's 6, and NonLifespan is cleared.
    u.holder->ApplyStatusOnThisCharacter(Type::Burn, 1.0f, true, true, 0);
    RunFor(0.5f, kFrame);
    u.holder->ApplyStatusOnThisCharacter(Type::Burn, -1.0f, false, true, 0);
    EXPECT_FLOAT_EQ(Lifespan(u, Type::Burn), 6.0f);
    EXPECT_FALSE(Active(u, Type::Burn)->NonLifespan);
}

TEST_F(StatusEffectEquipTest, AnOnHitRollPassesOverATypeAZoneHolds) {
    Unit attacker = Attacker({Entry(Type::Poison, 100), Entry(Type::Burn, 100)});
    Unit victim = MakeUnit(CharacterTypes::Enemy, 9);
    victim.holder->ApplyStatusOnThisCharacter(Type::Poison, 100.0f, true, true, 2);
    // A draw of 50 falls into Poison's share of 1 to 100. Poison is held at priority 2, so the
    // walk goes on, and 50 is also below Burn's running sum of 200.
    attacker.holder->ApplyRolledStatus(*victim.holder, true, 50);
    EXPECT_FLOAT_EQ(Lifespan(victim, Type::Poison), 100.0f);  // not refreshed
    EXPECT_TRUE(victim.holder->HasEffect(Type::Burn));         // the next entry took it
    attacker.holder->ApplyRolledStatus(*victim.holder, true, 150);
    RunFor(0.1f, kFrame);
    attacker.holder->ApplyRolledStatus(*victim.holder, true, 150);  // an on-hit refresh keeps NonLifespan
    EXPECT_FLOAT_EQ(Lifespan(victim, Type::Burn), 6.0f);
}

TEST_F(StatusEffectEquipTest, AResistedTypeShowsThePopupAndEndsTheRoll) {
    eng::GameObject* popup = MakeObject("Resist");
    // The popup template is inactive, so the search below finds just the copy that was shown.
    popup->SetActive(false);
    popup->AddComponent<eng::ParticleSystem>();
    objects->ResistPopupParticle = popup;
    Unit attacker = Attacker({Entry(Type::Poison, 100), Entry(Type::Burn, 100)});
    Unit victim = MakeUnit(CharacterTypes::Enemy, 9, [](Unit& u) { u.holder->ResistStatusList = {Type::Poison}; });
    victim.root->transform().SetPosition({2.0f, 3.0f, 0.0f});
    // The same draw of 50 as in the zone case, with a different end: a held type passes the roll
    // on to the next entry, a resisted one stops it.
    attacker.holder->ApplyRolledStatus(*victim.holder, true, 50);
    EXPECT_TRUE(victim.holder->ActiveStatusDict.empty());  // Burn is not tried
    auto shown = eng::FindObjectsOfType<eng::ParticleSystem>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->transform().position(), eng::Vector3(2.0f, 3.0f, 0.0f));
    EXPECT_TRUE(shown[0]->isPlaying());
    // Resistance also holds for a direct application, and a high priority doesn't get round it.
    victim.holder->ApplyStatusOnThisCharacter(Type::Poison, -1.0f, false, true, 2);
    EXPECT_FALSE(victim.holder->HasEffect(Type::Poison));
}

TEST_F(StatusEffectEquipTest, ABuffAndItsOppositeCancel) {
    Unit u = MakeUnit(CharacterTypes::Enemy, 9);
    u.holder->ApplyBuffOnThisCharacter(Buff::DefDown, 20, 0, -1.0f, false, true);
    // Cancelling uses up the new buff as well, so neither side remains. The third call finds no
    // opposite and takes hold normally.
    u.holder->ApplyBuffOnThisCharacter(Buff::DefUp, 20, 0, -1.0f, false, true);
    EXPECT_FALSE(u.holder->HasEffect(Type::DefDown));
    EXPECT_FALSE(u.holder->HasEffect(Type::DefUp));
    u.holder->ApplyBuffOnThisCharacter(Buff::DefUp, 20, 0, -1.0f, false, true);
    EXPECT_TRUE(u.holder->HasEffect(Type::DefUp));
    EXPECT_FLOAT_EQ(Lifespan(u, Type::DefUp), 8.0f);

    // An opposite held at a higher priority stays, and the new one is not applied.
    u.holder->RemoveStatus(Type::DefUp);
    // The opposite can't be removed by a lower priority, 1 against 2. Applying DefUp anyway would
    // leave both active at once.
    u.holder->ApplyBuffOnThisCharacter(Buff::DefDown, 20, 2, -1.0f, false, true);
    u.holder->ApplyBuffOnThisCharacter(Buff::DefUp, 20, 1, -1.0f, false, true);
    EXPECT_TRUE(u.holder->HasEffect(Type::DefDown));
    EXPECT_FALSE(u.holder->HasEffect(Type::DefUp));

    // Buff types asked for as plain types go the buff way at rate 20.
    u.holder->ApplyStatusOnThisCharacter(Type::AtkUp, -1.0f, false, true, 0);
    // The strength is read after a frame has passed, not straight after the call.
    Step(kFrame);
    EXPECT_EQ(u.character->CurrentCharacterStatus.Strength, 12);
}

TEST_F(StatusEffectEquipTest, TheKnightsScreenGlowsWhileHeHasABuffOrADebuff) {
    // Not among the fixture's templates, so without this the AtkDown application below would do
    // nothing.
    AddTemplate<AtkDown>(8.0f);
    auto* camera = MakeObject("Main Camera")->AddComponent<CameraController>();
    Unit enemy = MakeUnit(CharacterTypes::Enemy, 9);
    enemy.holder->ApplyBuffOnThisCharacter(Buff::AtkUp, 20, 0, -1.0f, false, true);
    EXPECT_FALSE(camera->BuffParticleOn());  // the knight's only

    Unit knight = MakeKnight();
    knight.holder->ApplyBuffOnThisCharacter(Buff::AtkUp, 20, 0, -1.0f, false, true);
    // Two buffs share one glow, so removing the first must look at what is left before switching
    // it off.
    knight.holder->ApplyBuffOnThisCharacter(Buff::DefUp, 20, 0, -1.0f, false, true);
    EXPECT_TRUE(camera->BuffParticleOn());
    knight.holder->RemoveStatus(Type::AtkUp);
    EXPECT_TRUE(camera->BuffParticleOn());  // DefUp still holds
    knight.holder->RemoveStatus(Type::DefUp);
    EXPECT_FALSE(camera->BuffParticleOn());
    knight.holder->ApplyBuffOnThisCharacter(Buff::AtkDown, 20, 0, -1.0f, false, true);
    EXPECT_TRUE(camera->DebuffParticleOn());
    // Clearing everything at once has to update the glow just as a single removal does.
    knight.holder->RemoveAllStatus();
    EXPECT_FALSE(camera->DebuffParticleOn());
}

TEST_F(StatusEffectEquipTest, MappingsOfTheBuffVocabulary) {
    // None has no type of its own and falls through to AtkUp, with AtkDown as its opposite. A
    // round trip therefore loses information: Poison converts to None, and None converts back to
    // AtkUp. Callers need to test for None before converting.
    EXPECT_EQ(StatusEffectEquip::ConvertFromBuff(Buff::None), Type::AtkUp);
    EXPECT_EQ(StatusEffectEquip::GetReverseTypeBuff(Buff::None), Type::AtkDown);
    EXPECT_EQ(StatusEffectEquip::GetReverseTypeBuff(Buff::DefDown), Type::DefUp);
    EXPECT_EQ(StatusEffectEquip::ConvertToBuff(Type::Poison), Buff::None);
    EXPECT_EQ(StatusEffectEquip::ConvertToBuff(Type::AtkDown), Buff::AtkDown);
}

TEST_F(StatusEffectEquipTest, NothingIsAppliedToTheDeadOrWithoutATemplate) {
    Unit u = MakeUnit(CharacterTypes::Enemy, 9);
    Apply(u, Type::Slow);  // no template
    EXPECT_FALSE(u.holder->HasEffect(Type::Slow));
    // A failed application must not leave a priority behind, as it would block later ones for an
    // effect that doesn't exist.
    EXPECT_EQ(u.holder->StoredPriority(Type::Slow), 0);
    // Health of 0 is enough to count as dead, even though OnDefeated was not called. Both the
    // status path and the buff path have to check it.
    u.character->CurrentHealth = 0;
    Apply(u, Type::Poison);
    u.holder->ApplyBuffOnThisCharacter(Buff::AtkUp, 20, 0, -1.0f, false, true);
    EXPECT_TRUE(u.holder->ActiveStatusDict.empty());
}

TEST_F(StatusEffectEquipTest, RemovalIsReentrantAndTolerant) {
    Unit u = MakeUnit(CharacterTypes::Enemy, 9);
    for (Type type : {Type::Poison, Type::Burn, Type::Freeze}) Apply(u, type);
    // The pointer is fetched before the removal because the holder no longer lists the effect
    // afterwards. The object itself lives on in the pool, where it can still be checked.
    StatusEffect* poison = Active(u, Type::Poison);
    u.holder->RemoveStatus(Type::Poison);
    u.holder->RemoveStatus(Type::Poison);  // a second call does nothing
    EXPECT_TRUE(eng::Pool::IsPooled(&poison->gameObject()));
    u.holder->RemoveAllStatus();
    EXPECT_TRUE(u.holder->ActiveStatusDict.empty());
    // Removing everything resets the stored priorities in the same way as removing one type.
    EXPECT_EQ(u.holder->StoredPriority(Type::Burn), 0);
}

TEST_F(StatusEffectEquipTest, TheKnightTakesHisListsFromTheSaveAndTheCarriedAntidote) {
    // The whole setup comes before MakeKnight, since the knight copies the lists while he is being
    // made.
    Manager()->ActivePlayerData.ResistanceList = {Type::Poison};
    Manager()->ActivePlayerData.StatusEffectList = {Entry(Type::Burn, 30)};
    StageReference::ConsumableUsedUniqueId = 77;
    // Only an owned consumable counts as carried.
    Manager()->ActivePlayerData.AddItemToInventory(CollectibleItem{77, CollectibleType::Consumable, 1, 0},
                                                   CollectibleType::Consumable);
    // The id 77 links three places: the carried id, the inventory item and this identity, which
    // says that the item is an AntiFreeze. From that the knight gains resistance to Freeze.
    MakeObject("Consumables")
        ->AddComponent<ConsumableManager>()
        ->ConsumableIdentities.push_back(ConsumableIdentity{77, ConsumableType::AntiFreeze, 0, {}});
    Unit knight = MakeKnight();
    // The comparison depends on order: saved resistances come first and the antidote's is
    // appended.
    EXPECT_EQ(knight.holder->ResistStatusList, (std::vector<Type>{Type::Poison, Type::Freeze}));
    // The saved chance of 30 is kept as it is, unlike an enemy's, which is replaced by the status
    // chance.
    EXPECT_EQ(knight.holder->StatusEffectEquipList, std::vector<StatusEffectInEquipment>{Entry(Type::Burn, 30)});
    EXPECT_EQ(knight.holder->AllChance(), 100);
}

}  // namespace
}  // namespace game::testing
