/*
 * Checks how a fighter's numbers come about and how they change in battle: stats from asset data,
 * equipment, runes, stage and consumable, the level for each kind of fighter, and then damage,
 * healing, energy and defeat. Stats are put together when the body is enabled, so a test has to
 * prepare the save data, level and consumable before it calls MakeFighter. There are two copies of
 * them, the current stats and CharacterStatusNormal, and a carried consumable may raise only the
 * first.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/characters/CharacterManager.h"
#include "game/progression/ConsumableManager.h"
#include "game/stages/ComboCounter.h"
#include "game/stages/LevelManager.h"
#include "game/stages/StageReference.h"
#include "tests/game/StateOnlyLevel.h"
#include "tests/game/characters/FighterFixture.h"

namespace game::testing {
namespace {

using Action = CharacterStates::ActionState;
using DamageType = Character::DamageType;

class CharacterTest : public FighterFixture {
protected:
    // The level manager must exist before the fighter that is to use it, since level and stage
    // bonus are read during set-up.
    LevelManager* MakeLevel(int stageLevel = 1) {
        auto* level = MakeStateOnlyLevel(log);
        level->StageLevel = stageLevel;
        return level;
    }
    StageData* MakeStage(int bonusStr, int bonusDef) {
        auto stage = std::make_unique<StageData>();
        stage->BonusStr = bonusStr;
        stage->BonusDef = bonusDef;
        StageData* raw = stage.get();
        // The fixture's list owns the stage from here on, so the returned raw pointer stays valid
        // as long as that list holds it.
        assets.push_back(std::move(stage));
        return raw;
    }
    // The carried consumable: a table of one entry and its id handed over by the stage.
    ConsumableManager* Carry(ConsumableType type, int effect) {
        // The same id has to appear here, in the inventory and in the manager's table, or the
        // consumable is not recognised as carried.
        StageReference::ConsumableUsedUniqueId = 10001;
        // Only an owned consumable counts as carried.
        Manager()->ActivePlayerData.AddItemToInventory(CollectibleItem{10001, CollectibleType::Consumable, 1, 0},
                                                       CollectibleType::Consumable);
        eng::GameObject* holder = MakeObject("Consumables");
        // The holder is inactive while the table is filled, so the manager starts up only when its
        // entry is in place.
        holder->SetActive(false);
        auto* manager = holder->AddComponent<ConsumableManager>();
        manager->ConsumableIdentities.push_back(ConsumableIdentity{10001, type, effect, {}});
        holder->SetActive(true);
        return manager;
    }
    void Equip(const WeaponStatus& equipment, const WeaponStatus& runes) {
        DataManager* data = Manager();
        // A failed ASSERT returns only from this helper, not from the test, and it needs a
        // function that returns void.
        ASSERT_NE(data, nullptr);
        data->ActivePlayerData.EquipmentStatus = equipment;
        data->ActivePlayerData.RuneEquipStatus = runes;
    }
    // Switching the body off and on runs the fighter's set-up a second time, which shows whether
    // bonuses pile up.
    void Reenable(Fighter& f) {
        f.body->SetActive(false);
        f.body->SetActive(true);
    }
};

TEST_F(CharacterTest, KnightStatsAddEquipmentRunesAndStageInBothCopies) {
    Equip(WeaponStatus{.Speed = 0.5f, .Strength = 5, .Defense = 1, .MaxHealth = 50},
          WeaponStatus{.Speed = 0.25f, .Strength = 3, .Defense = 2, .MaxHealth = 10});
    MakeLevel()->Stage = MakeStage(2, 4);
    CharacterData* data = MakeData(101, 20);
    Fighter knight = MakeFighter(CharacterTypes::Player, [&](Fighter& f) {
        f.body->layer = 8;
        f.character->_data = data;
    });
    // Without a consumable both copies must hold the same sums. The speed is 0.5 + 0.25 from the
    // equipment and runes on top of a base of 5.
    for (const CharacterStatus* s : {&knight.character->CurrentCharacterStatus, &knight.character->CharacterStatusNormal}) {
        EXPECT_EQ(s->Strength, 30);   // 5 + 3 + 20 + 2
        EXPECT_EQ(s->Defense, 12);    // 1 + 2 + 5 + 4
        EXPECT_EQ(s->MaxHealth, 161);  // 50 + 10 + 101
        EXPECT_FLOAT_EQ(s->Speed, 5.75f);
        EXPECT_EQ(s->CharacterLayer, 8);
    }
    // A knight starts with full health, measured against the finished maximum and not the asset's
    // 101, but with an empty energy bar.
    EXPECT_EQ(knight.character->CurrentHealth, 161);
    EXPECT_EQ(knight.character->CurrentEnergy, 0);
}

TEST_F(CharacterTest, SettingUpAgainGivesTheSameStatsWithAndWithoutData) {
    Equip(WeaponStatus{.Strength = 5, .MaxHealth = 50}, WeaponStatus{.Strength = 3});
    MakeLevel()->Stage = MakeStage(2, 0);
    CharacterData* data = MakeData(101, 20);
    Fighter withData = MakeFighter(CharacterTypes::Player, [&](Fighter& f) { f.character->_data = data; });
    // Without data the bonuses go onto the authored stats, once however often he is set up.
    Fighter authored = MakeFighter(CharacterTypes::Player, [](Fighter& f) {
        f.character->CurrentCharacterStatus.Strength = 10;
        f.character->CurrentCharacterStatus.MaxHealth = 100;
    });
    // The second pass reads the stats after another set-up. If the bonuses of 5 + 3 + 2 went onto
    // the finished stats, the authored strength would grow from 20 to 30, so the set-up has to
    // start from the authored values each time.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(withData.character->CurrentCharacterStatus.Strength, 30);
        EXPECT_EQ(withData.character->CurrentCharacterStatus.MaxHealth, 151);
        EXPECT_EQ(authored.character->CurrentCharacterStatus.Strength, 20);  // 5 + 3 + 10 + 2
        EXPECT_EQ(authored.character->CharacterStatusNormal.Strength, 20);
        EXPECT_EQ(authored.character->CurrentCharacterStatus.MaxHealth, 150);
        EXPECT_EQ(authored.character->CurrentHealth, 150);
        Reenable(withData);
        Reenable(authored);
    }
}

TEST_F(CharacterTest, WithoutLevelManagerOrStageTheKnightHasNoStageBonus) {
    Equip(WeaponStatus{.Strength = 5}, WeaponStatus{});
    CharacterData* data = MakeData(100, 20);
    // This knight has to be made before the level manager, to cover the case where there is none.
    // Both cases end at 5 + 20 = 25.
    Fighter noLevel = MakeFighter(CharacterTypes::Player, [&](Fighter& f) { f.character->_data = data; });
    EXPECT_EQ(noLevel.character->CurrentCharacterStatus.Strength, 25);
    MakeLevel();  // no stage yet
    Fighter noStage = MakeFighter(CharacterTypes::Player, [&](Fighter& f) { f.character->_data = data; });
    EXPECT_EQ(noStage.character->CurrentCharacterStatus.Strength, 25);
}

TEST_F(CharacterTest, MaxHpUpRaisesOnlyTheCurrentMaximum) {
    Carry(ConsumableType::MaxHPUp, 20);
    CharacterData* data = MakeData(101);
    Fighter knight = MakeFighter(CharacterTypes::Player, [&](Fighter& f) { f.character->_data = data; });
    EXPECT_EQ(knight.character->CurrentCharacterStatus.MaxHealth, 121);  // 101 + round(20.2)
    EXPECT_EQ(knight.character->CurrentHealth, 121);
    EXPECT_EQ(knight.character->CharacterStatusNormal.MaxHealth, 101);
    // A second set-up must again take 20 % of 101. Taken from the raised 121 it would add 24 and
    // end at 145.
    Reenable(knight);
    EXPECT_EQ(knight.character->CurrentCharacterStatus.MaxHealth, 121);
}

TEST_F(CharacterTest, UltimateMaxFillsEnergyFromTheAssetOnly) {
    Equip(WeaponStatus{}, WeaponStatus{.MaxEnergy = 50});
    Carry(ConsumableType::UltimateMax, 0);
    CharacterData* data = MakeData(100, 10, 100);
    Fighter knight = MakeFighter(CharacterTypes::Player, [&](Fighter& f) { f.character->_data = data; });
    // The maximum is the asset's 100 plus 50 from the runes, but the consumable fills only the
    // asset's share, so the bar starts at 100 of 150.
    EXPECT_EQ(knight.character->CurrentCharacterStatus.MaxEnergy, 150);
    EXPECT_EQ(knight.character->CurrentEnergy, 100);
    // Without an asset there is nothing to fill from: the energy stays.
    Fighter authored = MakeFighter(CharacterTypes::Player, [](Fighter& f) { f.character->CurrentEnergy = 7; });
    EXPECT_EQ(authored.character->CurrentEnergy, 7);
}

TEST_F(CharacterTest, OverrideDrawsTheLevelBetweenTruncatedEndsBothIncluded) {
    struct Row {
        eng::Vector2 between;
        std::set<int> levels;
    };
    // The ends are cut off, not rounded: 2.9 to 5.9 becomes 2 to 5, where rounding would give 3 to
    // 6.
    for (const Row& row : {Row{{3.0f, 5.0f}, {3, 4, 5}}, Row{{2.9f, 5.9f}, {2, 3, 4, 5}}}) {
        std::set<int> seen;
        // Forty draws make a gap very unlikely. With four equally likely levels, one of them is
        // missing in about 4 of 100,000 runs.
        for (int i = 0; i < 40; ++i) {
            Fighter f = MakeFighter(CharacterTypes::Enemy, [&](Fighter& e) {
                e.character->OverrideLevel = true;
                e.character->RandLevelBetween = row.between;
            });
            seen.insert(f.character->Level);
        }
        EXPECT_EQ(seen, row.levels);
    }
}

TEST_F(CharacterTest, LevelByFighterKind) {
    // Each call makes a fresh fighter with the authored level 4, so any other result must come
    // from the set-up.
    auto levelOf = [this](CharacterTypes type) {
        return MakeFighter(type, [](Fighter& f) { f.character->Level = 4; }).character->Level;
    };
    // No level manager and no save: every kind keeps its authored level.
    for (CharacterTypes type : {CharacterTypes::Player, CharacterTypes::Enemy, CharacterTypes::Familiar,
                                CharacterTypes::Nature, CharacterTypes::Clone, CharacterTypes::Boss}) {
        EXPECT_EQ(levelOf(type), 4) << static_cast<int>(type);
    }
    MakeLevel(7);
    EXPECT_EQ(levelOf(CharacterTypes::Player), 4);
    // The familiar is left out of this loop because its level also depends on the save, which the
    // rest of the test goes through.
    for (CharacterTypes type : {CharacterTypes::Enemy, CharacterTypes::Nature, CharacterTypes::Clone, CharacterTypes::Boss}) {
        EXPECT_EQ(levelOf(type), 7) << static_cast<int>(type);
    }
    DataManager* data = Manager();
    // An id of -1 means that no familiar is equipped, and the stage level applies.
    data->ActivePlayerData.EquippedFamiliarId = -1;
    EXPECT_EQ(levelOf(CharacterTypes::Familiar), 7);
    // EquippedFamiliarId names the slot, here 3, and not the item's id 30001. The familiar then
    // takes its level 9 from the item in that slot.
    data->ActivePlayerData.AddItemToInventory(
        std::make_shared<ItemSlot>(ItemSlot{3, CollectibleItem{30001, CollectibleType::Familiar, 9, 0}}),
        CollectibleType::Familiar);
    data->ActivePlayerData.EquippedFamiliarId = 3;
    EXPECT_EQ(levelOf(CharacterTypes::Familiar), 9);
    // An id without a slot is not treated like -1: the familiar keeps its authored 4 and does not
    // take the stage level 7.
    data->ActivePlayerData.EquippedFamiliarId = 5;  // no such slot
    EXPECT_EQ(levelOf(CharacterTypes::Familiar), 4);
}

TEST_F(CharacterTest, FacingMirrorsAndAnnouncesOncePerChange) {
    Fighter f = MakeFighter(CharacterTypes::Enemy);
    std::vector<CharacterFacing> heard;
    f.character->OnCharacterFlip.Add([&](CharacterFacing facing) { heard.push_back(facing); });
    f.character->SetCurrentFacing(CharacterFacing::Left);
    // Writing the facing it already has stays silent, so listeners hear only real turns. The
    // ability's facing and the mirrored scale follow the fighter.
    f.character->SetCurrentFacing(CharacterFacing::Left);
    EXPECT_EQ(heard, std::vector<CharacterFacing>{CharacterFacing::Left});
    EXPECT_FLOAT_EQ(f.body->transform().localScale().x, -1.0f);
    EXPECT_EQ(f.ability->CurrentFacing, AbilityFacing::Left);
    f.character->SetCurrentFacing(CharacterFacing::Right);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_FLOAT_EQ(f.body->transform().localScale().x, 1.0f);
    EXPECT_EQ(f.ability->CurrentFacing, AbilityFacing::Right);
}

TEST_F(CharacterTest, EveryWriteOfTheActionIsAnnounced) {
    Fighter f = MakeFighter(CharacterTypes::Enemy);
    int raised = 0;
    f.character->OnActionChange.Add([&](Action) { ++raised; });
    f.character->SetCharacterCurrentAction(Action::Idle);
    // Unlike the facing, the action is announced even when the value stays the same, so a listener
    // must cope with repeats.
    f.character->SetCharacterCurrentAction(Action::Idle);
    EXPECT_EQ(raised, 2);
}

TEST_F(CharacterTest, LethalDamageClampsDefeatsOnceAndLeavesTheRegistry) {
    CharacterData* data = MakeData(120);
    Fighter f = MakeFighter(CharacterTypes::Enemy, [&](Fighter& e) { e.character->_data = data; });
    CharacterManager* registry = CharacterManager::TryGetInstance();
    ASSERT_NE(registry, nullptr);
    ASSERT_EQ(registry->ActiveCharacterList.size(), 1u);
    // Damage with a type stops at 0, and the fighter leaves the registry within this same call.
    f.character->GetDamage(500, DamageType::EnemyAttack);
    EXPECT_EQ(f.character->CurrentHealth, 0);
    EXPECT_EQ(f.character->CharacterCurrentAction(), Action::Defeated);
    EXPECT_EQ(f.controller->defeatedCalls, 1);
    EXPECT_TRUE(registry->ActiveCharacterList.empty());
    // Neither form of damage may reach a defeated fighter, or the controller would be told of the
    // defeat again.
    f.character->GetDamage(500, DamageType::EnemyAttack);
    f.character->GetDamage(10);
    EXPECT_EQ(f.character->CurrentHealth, 0);
    EXPECT_EQ(f.controller->defeatedCalls, 1);
}

TEST_F(CharacterTest, PlainDamageDefeatsOnceAndNeverAgain) {
    Fighter f = MakeFighter(CharacterTypes::Clone, [](Fighter& e) {
        e.character->CurrentCharacterStatus.MaxHealth = 50;
        e.character->CurrentHealth = 50;
    });
    int defeats = 0;
    f.character->OnActionChange.Add([&](Action a) { defeats += a == Action::Defeated ? 1 : 0; });
    // This form without a damage type does not stop at 0: 50 - 20 = 30, then 30 - 80 = -50. The
    // third hit changes nothing, since it would otherwise lead to -130.
    f.character->GetDamage(20);
    EXPECT_EQ(f.character->CurrentHealth, 30);
    EXPECT_EQ(defeats, 0);
    f.character->GetDamage(80);
    EXPECT_EQ(f.character->CurrentHealth, -50);  // unclamped
    f.character->GetDamage(80);
    EXPECT_EQ(f.character->CurrentHealth, -50);
    EXPECT_EQ(defeats, 1);
    EXPECT_EQ(f.controller->defeatedCalls, 1);
}

TEST_F(CharacterTest, InvincibleFightersTakeNothing) {
    CharacterData* data = MakeData(120);
    Fighter f = MakeFighter(CharacterTypes::Enemy, [&](Fighter& e) { e.character->_data = data; });
    // The flag is set on the controller, and the fighter has to ask it before taking damage.
    f.controller->Invincible = true;
    f.character->GetDamage(50, DamageType::EnemyAttack);
    EXPECT_EQ(f.character->CurrentHealth, 120);
}

TEST_F(CharacterTest, LastChanceHealsOnceThenTheNextLethalHitDefeats) {
    ConsumableManager* consumables = Carry(ConsumableType::LastChance, 50);
    CharacterData* data = MakeData(200);
    Fighter knight = MakeFighter(CharacterTypes::Player, [&](Fighter& f) { f.character->_data = data; });
    knight.character->CurrentHealth = 30;
    // The hit equals the remaining health, so reaching exactly 0 already counts as lethal. The
    // consumable then restores 50 % of 200, which is 100.
    knight.character->GetDamage(30, DamageType::EnemyAttack);
    EXPECT_EQ(knight.character->CurrentHealth, 100);
    EXPECT_EQ(knight.controller->heals, std::vector<int>{100});
    EXPECT_NE(knight.character->CharacterCurrentAction(), Action::Defeated);
    EXPECT_FALSE(consumables->IsUseItem(ConsumableType::LastChance));
    // The consumable is spent, so this hit for exactly the restored 100 health meets no second
    // rescue.
    knight.character->GetDamage(100, DamageType::EnemyAttack);
    EXPECT_EQ(knight.character->CharacterCurrentAction(), Action::Defeated);
}

TEST_F(CharacterTest, OnAStageThatCannotBeLostTheKnightKeepsOneHealth) {
    MakeLevel()->PlayerCantBeDefeated = true;
    CharacterData* data = MakeData(200);
    Fighter knight = MakeFighter(CharacterTypes::Player, [&](Fighter& f) { f.character->_data = data; });
    // The health is held at 1 and not at 0, so the knight never enters the defeated action.
    knight.character->GetDamage(500, DamageType::EnemyAttack);
    EXPECT_EQ(knight.character->CurrentHealth, 1);
    EXPECT_NE(knight.character->CharacterCurrentAction(), Action::Defeated);
    // An enemy on that stage still falls.
    Fighter enemy = MakeFighter(CharacterTypes::Enemy, [&](Fighter& f) { f.character->_data = data; });
    enemy.character->GetDamage(500, DamageType::EnemyAttack);
    EXPECT_EQ(enemy.character->CharacterCurrentAction(), Action::Defeated);
}

TEST_F(CharacterTest, TheComboCountsEnemyHitsOrDefeatsOnTheEnemyLayer) {
    auto* combo = MakeObject("Combo")->AddComponent<ComboCounter>();
    CharacterData* data = MakeData(100);
    auto enemyOn = [&](int layer) {
        return MakeFighter(CharacterTypes::Enemy, [&](Fighter& f) {
            f.body->layer = layer;
            f.character->_data = data;
        });
    };
    Fighter enemy = enemyOn(9);
    Fighter other = enemyOn(0);
    // Of these four hits only the first counts. The next two have the wrong damage type, and the
    // last one strikes an enemy that is not on layer 9.
    enemy.character->GetDamage(10, DamageType::EnemyAttack);
    enemy.character->GetDamage(10, DamageType::FriendAttack);
    enemy.character->GetDamage(10, DamageType::StatusEffect);
    other.character->GetDamage(10, DamageType::EnemyAttack);
    EXPECT_EQ(combo->CurrentCombo(), 1);

    // The enemy is down to 70 by now. In this mode the hit of 10 leaves 60 and does not count;
    // only the lethal hit of 100 raises the combo, which carries on from 1.
    combo->Type = ComboType::EveryDefeated;
    enemy.character->GetDamage(10, DamageType::EnemyAttack);
    EXPECT_EQ(combo->CurrentCombo(), 1);
    enemy.character->GetDamage(100, DamageType::EnemyAttack);
    EXPECT_EQ(combo->CurrentCombo(), 2);
}

TEST_F(CharacterTest, HealingAndEnergyStayInsideTheirRanges) {
    MakeLevel();
    Fighter f = MakeFighter(CharacterTypes::Enemy, [](Fighter& e) {
        e.character->CurrentCharacterStatus.MaxHealth = 100;
        e.character->CurrentCharacterStatus.MaxEnergy = 50;
        e.character->CurrentHealth = 90;
    });
    // Each change would overshoot without a limit: 90 + 30 goes to 120, 0 + 70 to 70 and 50 - 80
    // to -30. Each stops at the end of its range.
    f.character->GetHeal(30);
    EXPECT_EQ(f.character->CurrentHealth, 100);
    f.character->UpdateEnergy(70);
    EXPECT_EQ(f.character->CurrentEnergy, 50);
    f.character->UpdateEnergy(-80);
    EXPECT_EQ(f.character->CurrentEnergy, 0);
    // While the ultimate is locked no energy is gained, so the bar stays at 0 though there is room
    // for the 20.
    LevelManager::TryGetInstance()->LockUltimate = true;
    f.character->UpdateEnergy(20);
    EXPECT_EQ(f.character->CurrentEnergy, 0);
}

}  // namespace
}  // namespace game::testing
