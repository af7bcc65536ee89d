/*
 * Puts one consumable in use and checks its effect on the knight's health, ultimate, resistances
 * and status icon, and on money drops. Carry sets the used item's id, adds the item to the
 * inventory and activates a manager; Knight then builds a fighter whose maximum health and
 * resistances already include the effect, so Carry has to come first. Icons appear after Step has
 * let the scene start. Health bars and drops reach the consumable through static calls on
 * ConsumableManager, without holding the manager.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "game/characters/CharacterManager.h"
#include "game/combat/UltimateAbility.h"
#include "game/progression/ConsumableManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/render/ParticleSystem.h"
#include "game/stages/FollowTransform.h"
#include "game/stages/GeneralObjectManager.h"
#include "game/stages/PlayerStatusUIController.h"
#include "game/stages/StageReference.h"
#include "game/stages/StatusBarAnimationController.h"
#include "game/stages/StatusEffectUIHolder.h"
#include "game/stages/StatusUIController.h"
#include "tests/game/characters/FighterFixture.h"

namespace game::testing {
namespace {

// The effects bound to each consumable type, asked by the knight, its bars, its status
// holder and the drops.
class ConsumableEffectTest : public FighterFixture {
protected:
    // The id is static and outlives the fixture; without this reset the next test would begin with
    // item 10001 still marked as used.
    ~ConsumableEffectTest() override { StageReference::ConsumableUsedUniqueId = -1; }

    // Being in use takes both the id and an owned item. With owned set to false the id is still
    // set, which gives the case of an item the player no longer has.
    ConsumableManager* Carry(ConsumableType type, int effect, bool owned = true) {
        StageReference::ConsumableUsedUniqueId = 10001;
        if (owned) {
            Manager()->ActivePlayerData.AddItemToInventory(CollectibleItem{10001, CollectibleType::Consumable, 1, 0},
                                                           CollectibleType::Consumable);
        }
        eng::GameObject* holder = MakeObject("Consumables");
        holder->SetActive(false);
        auto* manager = holder->AddComponent<ConsumableManager>();
        // The identity links the id to its type, effect number and icon. It is added while the
        // holder is inactive, so the manager finds it on activation.
        manager->ConsumableIdentities.push_back(ConsumableIdentity{10001, type, effect, &icon});
        holder->SetActive(true);
        return manager;
    }
    // A knight whose bars carry a status icon row.
    Fighter Knight(int maxHealth) {
        CharacterData* data = MakeData(maxHealth);
        return MakeFighter(CharacterTypes::Player, [&](Fighter& f) {
            f.character->_data = data;
            f.body->AddComponent<StatusUIController>()->StatusEffectHolder = StatusRow();
        });
    }
    // The row, with the shared icon template it shows its icons from.
    StatusEffectUIHolder* StatusRow() {
        eng::GameObject* iconTemplate = MakeObject("Status Icon");
        iconTemplate->SetActive(false);
        iconTemplate->AddComponent<eng::Image>();
        // An emergency heal sparkles on the knight.
        eng::GameObject* sparkle = MakeObject("Heal Sparkle");
        // Like the icon template, the sparkle stays inactive while its components are added.
        sparkle->SetActive(false);
        sparkle->AddComponent<FollowTransform>();
        sparkle->AddComponent<eng::ParticleSystem>();
        auto* shared = MakeObject("General Objects")->AddComponent<GeneralObjectManager>();
        shared->StatusIconHolder = iconTemplate;
        shared->HealParticle = sparkle;
        row = MakeObject("Status Row")->AddComponent<StatusEffectUIHolder>();
        return row;
    }

    eng::Sprite icon;
    StatusEffectUIHolder* row = nullptr;
};

TEST_F(ConsumableEffectTest, MaxHpUpFiftyOnOneHundredTwentyFiveGivesOneEightySeven) {
    Carry(ConsumableType::MaxHPUp, 50);
    Fighter knight = Knight(125);
    // 0.5 x 125 = 62.5, which goes to the even 62.
    EXPECT_EQ(knight.character->CurrentCharacterStatus.MaxHealth, 187);
    EXPECT_EQ(knight.character->CurrentHealth, 187);
}

TEST_F(ConsumableEffectTest, TheIconShowsOnceTheSceneStartsAndGoesWithStopItemUse) {
    ConsumableManager* m = Carry(ConsumableType::UltimateMax, 1);
    Knight(100);
    // The icon is checked after a step because it is added when the scene starts, not while the
    // knight is being built.
    Step();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->HasStatus("UltimateMax"));
    EXPECT_EQ(row->StatusCount(), 1);
    m->StopItemUse();
    EXPECT_FALSE(row->HasStatus("UltimateMax"));
}

TEST_F(ConsumableEffectTest, UltimateMaxEndsWithTheKnightsFirstUltimateOnly) {
    ConsumableManager* m = Carry(ConsumableType::UltimateMax, 1);
    Fighter knight = Knight(100);
    Fighter enemy = MakeFighter(CharacterTypes::Enemy, [&](Fighter& f) { f.character->_data = MakeData(100); });
    Step();
    // The enemy goes first, while the effect is still on: an ultimate from anyone but the knight
    // must not use it up. Each ability gets its owner before use, since the owner decides the
    // outcome.
    auto* enemyUltimate = enemy.body->AddComponent<UltimateAbility>();
    enemyUltimate->SetOwner(enemy.character);
    enemyUltimate->UseAbility();
    EXPECT_TRUE(m->IsUseItem(ConsumableType::UltimateMax));
    auto* ultimate = knight.body->AddComponent<UltimateAbility>();
    ultimate->SetOwner(knight.character);
    ultimate->UseAbility();
    EXPECT_FALSE(m->IsUseItem(ConsumableType::UltimateMax));
    EXPECT_FALSE(row->HasStatus("UltimateMax"));
}

TEST_F(ConsumableEffectTest, AConsumableNoLongerOwnedShowsNoIconAndHasNoEffect) {
    // The id and the manager are both there, but the inventory lacks the item, so maximum health
    // stays 125 instead of 187.
    Carry(ConsumableType::MaxHPUp, 50, false);
    Fighter knight = Knight(125);
    Step();
    EXPECT_EQ(row->StatusCount(), 0);
    EXPECT_EQ(knight.character->CurrentCharacterStatus.MaxHealth, 125);
}

TEST_F(ConsumableEffectTest, AKnightWithoutAStatusRowIsWarnedAbout) {
    Carry(ConsumableType::AntiPoison, 0);
    // This fighter gets data but no StatusUIController, so there is no row for the icon. The
    // warning names the manager's object and the consumable type, and says that the item stays in
    // use.
    MakeFighter(CharacterTypes::Player, [&](Fighter& f) { f.character->_data = MakeData(100); });
    Step();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "ConsumableManager on 'Consumables' finds no status icon row on the knight; AntiPoison is "
                             "in use without its icon"));
}

TEST_F(ConsumableEffectTest, EmergencyHealFiresInsideTheCriticalShareOnlyAndOnce) {
    ConsumableManager* m = Carry(ConsumableType::EmergencyHeal, 30);
    Fighter knight = Knight(200);
    knight.character->CurrentHealth = 40;
    struct Row {
        float barValue;
        bool heals;
    };
    // The limit is 0.3 of a bar whose maximum is 1.
    for (const Row& r : {Row{0.0f, false}, Row{0.31f, false}, Row{0.3f, true}, Row{0.2f, false}}) {
        SCOPED_TRACE(r.barValue);
        const size_t before = knight.controller->heals.size();
        // The second argument is the critical share of the bar. Values are passed in directly
        // here, so the knight's 40 health does not decide whether the heal fires.
        ConsumableManager::OnPlayerHealthBar(r.barValue, 0.3f);
        EXPECT_EQ(knight.controller->heals.size(), before + (r.heals ? 1u : 0u));
    }
    EXPECT_EQ(knight.controller->heals, std::vector<int>{60});  // 0.3 x 200
    EXPECT_FALSE(m->IsUseItem(ConsumableType::EmergencyHeal));
}

// The heal moves the knight's HUD bar, whose event asks for the heal again while the bar is
// still in the critical share: the consumable is used up first, so it heals once.
TEST_F(ConsumableEffectTest, TheEmergencyHealThroughTheKnightsBarHealsOnce) {
    ConsumableManager* m = Carry(ConsumableType::EmergencyHeal, 5);
    CharacterData* data = MakeData(200);
    PlayerStatusUIController* bars = nullptr;
    Fighter knight = MakeFighter(CharacterTypes::Player, [&](Fighter& f) {
        f.character->_data = data;
        // The player's controller moves real sliders, so a heal changes the bar and raises its
        // event again, which the direct calls in the previous test do not do.
        bars = f.body->AddComponent<PlayerStatusUIController>();
        bars->HPBarSlider = MakeObject("HP")->AddComponent<eng::Slider>();
        bars->HPShadowSlider = MakeObject("HP Shadow")->AddComponent<eng::Slider>();
        bars->StatusEffectHolder = StatusRow();
    });
    // The bar is filled before the listener is attached, so this change does not run the critical
    // effect.
    bars->HPBarSlider->SetValue(1.0f);
    auto* effect = MakeObject("HP Bar Effect")->AddComponent<StatusBarAnimationController>();
    effect->SliderReference = bars->HPBarSlider;
    bars->HPBarSlider->onValueChanged.AddListener([effect](float v) { effect->CriticalEffect(v); });
    Step();
    ASSERT_TRUE(m->IsUseItem(ConsumableType::EmergencyHeal));

    // Health and bar are set to match, 40 of 200, so the heal starts from the same amount that the
    // bar shows.
    knight.character->CurrentHealth = 40;
    bars->UpdateHP(40, 200);  // 0.2 of the bar: 5% of 200 heals 10, to 0.25, still critical
    // A single entry proves the order: were the item used up after healing, the bar's move to 0.25
    // would ask again and add a second 10.
    EXPECT_EQ(knight.controller->heals, std::vector<int>{10});
    EXPECT_EQ(knight.character->CurrentHealth, 50);
    EXPECT_FLOAT_EQ(bars->HPBarSlider->value(), 0.25f);
    EXPECT_FALSE(m->IsUseItem(ConsumableType::EmergencyHeal));
    EXPECT_FALSE(row->HasStatus("EmergencyHeal"));
}

TEST_F(ConsumableEffectTest, MoneyDropsGainHalfWithDamageCapAndDoubleGoldWins) {
    struct Row {
        int amount;
        bool doubleGold;
        int expected;
    };
    // With no consumable in use the amount passes through, and double gold alone turns 10 into 20.
    const Row withoutCap[] = {{15, false, 15}, {10, true, 20}};
    for (const Row& r : withoutCap) EXPECT_EQ(ConsumableManager::MoneyDropAmount(r.amount, r.doubleGold), r.expected);
    // The effect number 20 is not the money bonus: 15 becomes 22, where a gain of 20 percent would
    // give 18.
    Carry(ConsumableType::DamageCap, 20);
    // 22.5 goes to 22 and 19.5 to 20 (halves to even); double gold adds no bonus.
    const Row withCap[] = {{15, false, 22}, {13, false, 20}, {10, true, 20}, {0, false, 0}};
    for (const Row& r : withCap) {
        SCOPED_TRACE(r.amount);
        EXPECT_EQ(ConsumableManager::MoneyDropAmount(r.amount, r.doubleGold), r.expected);
    }
}

TEST_F(ConsumableEffectTest, EachAntidoteAddsItsResistanceOnce) {
    struct Row {
        ConsumableType type;
        StatusEffectType status;
    };
    const Row rows[] = {{ConsumableType::AntiPoison, StatusEffectType::Poison},
                        {ConsumableType::AntiFreeze, StatusEffectType::Freeze},
                        {ConsumableType::AntiBurn, StatusEffectType::Burn},
                        {ConsumableType::AntiBlind, StatusEffectType::Blind},
                        {ConsumableType::AntiConfuse, StatusEffectType::Confuse}};
    // The equipment already gives Poison.
    Manager()->ActivePlayerData.ResistanceList = {StatusEffectType::Poison};
    for (const Row& r : rows) {
        SCOPED_TRACE(ConsumableManager::ConsumableTypeName(r.type));
        ConsumableManager* m = Carry(r.type, 0);
        Fighter knight = Knight(100);
        const auto& list = knight.statusEquip->ResistStatusList;
        EXPECT_EQ(std::count(list.begin(), list.end(), r.status), 1);
        EXPECT_EQ(std::count(list.begin(), list.end(), StatusEffectType::Poison), 1);
        // AntiPoison leaves the single Poison entry, while the other antidotes add theirs beside
        // it and make two.
        EXPECT_EQ(list.size(), r.status == StatusEffectType::Poison ? 1u : 2u);
        // An enemy gets nothing from the knight's consumable.
        Fighter enemy = MakeFighter(CharacterTypes::Enemy);
        EXPECT_TRUE(enemy.statusEquip->ResistStatusList.empty());
        // Each row uses the same id, so the manager, both fighters and the inventory are cleared
        // before the next Carry. Otherwise a consumable from an earlier row could still be there
        // when the next knight is built.
        eng::DestroyImmediate(&m->gameObject());
        eng::DestroyImmediate(knight.root);
        eng::DestroyImmediate(enemy.root);
        Manager()->ActivePlayerData.ClearInventory();
    }
}

}  // namespace
}  // namespace game::testing
