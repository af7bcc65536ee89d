/*
 * Runs the shipped content through the real Equipment scene. One test compares the lookup document
 * with the rune formulas, one checks the passive bonus list and equips a rune to see the panel
 * react, and one plays a save record through the screen and back. Each loads the scene, calls
 * Step() and then fetches the manager it queries. The last one also moves on to another scene,
 * because the screen's changes are checked in the save record after that.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/EntityDatabase.h"
#include "game/progression/CharacterEquipment.h"
#include "game/progression/CharacterEquipmentUI.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/PassiveBonusManager.h"
#include "game/progression/InventorySlot.h"
#include "game/progression/SlotLock.h"
#include "engine/core/Transform.h"
#include "tests/game/core/SaveFixture.h"

namespace {

using game::CollectibleItem;
using game::CollectibleType;
using game::InventoryManager;
using game::PassiveBonusManager;

// The shipped item content: the lookup document, the passive bonuses and the equipment
// scene's order of components.
class ItemContent : public game::testing::SaveFixture {
protected:
    // Points the engine at the source tree's content before a scene is loaded from it. The log is
    // cleared last, so that messages from loading the settings do not count when a test demands a
    // log without warnings.
    ItemContent() {
        eng::Application::SetContentRoot(SourceDir() / "content");
        eng::Settings::Load(SourceDir() / "content" / "settings.json");
        log.Clear();
    }
};

TEST_F(ItemContent, TheLookupDocumentAgreesWithTheRuneTable) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("Equipment"));
    Step();
    InventoryManager* inventory = InventoryManager::TryGetInstance();
    ASSERT_NE(inventory, nullptr);
    ASSERT_EQ(inventory->RuneItemsLookup.size(), 5u);
    inventory->ReadItemDatabaseDocument();
    ASSERT_TRUE(inventory->itemDatabaseDocument().has_value());
    // The document is keyed by name and the rune table by id, so both are listed to reach the same
    // rune from either side. Five levels and three variants make 5 x 5 x 3 = 75 comparisons.
    const std::vector<std::pair<int, std::string>> runes = {
        {20001, "Life Rune"}, {20002, "Knowledge Rune"}, {20003, "Courage Rune"},
        {20004, "Endurance Rune"}, {20005, "Control Rune"}};
    for (const auto& [id, name] : runes) {
        for (int level = 1; level <= 5; ++level) {
            for (int variant = 0; variant <= 2; ++variant) {
                SCOPED_TRACE(name + " level " + std::to_string(level) + " id " + std::to_string(variant));
                const nlohmann::json* entry = inventory->GetItemInformation(CollectibleType::Rune, name, level, variant);
                ASSERT_NE(entry, nullptr);
                EXPECT_EQ(inventory->LookupEntryToRune(entry),
                          inventory->GetRuneInformation(CollectibleItem{id, CollectibleType::Rune, level, variant}));
            }
        }
    }
    // Catches what the comparison can miss: a document member that is not an integer reads as 0
    // with a warning, and 0 equals the formula's value wherever a rune has no such stat.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

TEST_F(ItemContent, PassiveBonusesHaveBothLanguagesAndTheSceneOrderShowsThemAtOnce) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("Equipment"));
    Step();
    PassiveBonusManager* bonuses = PassiveBonusManager::TryGetInstance();
    ASSERT_NE(bonuses, nullptr);
    ASSERT_GE(bonuses->PassiveBonusList.size(), 5u);
    std::set<std::string> names;
    for (const game::PassiveBonus& b : bonuses->PassiveBonusList) {
        SCOPED_TRACE(b.BonusName);
        EXPECT_TRUE(names.insert(b.BonusName).second);
        EXPECT_FALSE(b.Description.empty());
        EXPECT_FALSE(b.DescriptionBahasa.empty());
        EXPECT_NE(b.Description, b.DescriptionBahasa);
        EXPECT_GE(b.MultipleGap, 0);
        EXPECT_GE(b.MaxMultiple, 1);
    }
    ASSERT_TRUE(bonuses->BonusDescriptionPrefab);
    ASSERT_TRUE(bonuses->Equipment);

    // The first bonus is Vital Bloom (Life 6): health (10 x 100) / 50 per multiple.
    game::CharacterEquipment* equipment = bonuses->Equipment.get();
    auto* panel = eng::FindObjectOfType<game::CharacterEquipmentUI>();
    ASSERT_NE(panel, nullptr);
    // The starting figure comes from the scene, so the test keeps it and checks the gain, not a
    // fixed total.
    const int before = std::stoi(panel->HPAmount->text());
    game::Rune life;
    life.LifeAff = 12;
    // No Step() runs between this call and the checks, so the bonus, the panel text and the info
    // button must be up to date when Equip() returns. The rune sets nothing but 12 Life; at 1000 /
    // 50 = 20 health a multiple, the expected 40 is two multiples.
    equipment->Equip(life, 0);
    EXPECT_EQ(equipment->MaxHealth, 40);
    EXPECT_EQ(std::stoi(panel->HPAmount->text()), before + 40);
    EXPECT_TRUE(bonuses->InfoButton->gameObject().activeSelf());
    bonuses->ShowBonusInfo();
    ASSERT_EQ(bonuses->tempDescriptionList().size(), 1u);
    auto* row = bonuses->tempDescriptionList()[0]->GetComponent<game::PassiveBonusDescription>();
    EXPECT_EQ(row->BonusTitleText->text(), "Vital Bloom");
    EXPECT_EQ(row->LifeAmountText->text(), "12");
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

}  // namespace

namespace {

// The shipped screen with a save record: the grid, the replay, the locks and the write-back
// when the scene goes.
TEST_F(ItemContent, TheEquipmentScreenBuildsItsGridOpensLocksAndWritesBack) {
    // r refers to the record inside the manager and is used again after both scene loads, which is
    // how the written-back values are read. It is reset and filled before the scene loads, because
    // the screen builds itself from it.
    game::DataManager* data = PlacedManager([](game::DataManager& m) { AuthorRanks(m); });
    game::PlayerData& r = data->ActivePlayerData;
    r = game::PlayerData();
    auto own = [&r](int id, CollectibleType kind, int level) { r.AddItemToInventory(CollectibleItem{id, kind, level, 0}, kind); };
    own(20001, CollectibleType::Rune, 1);      // slot 1
    own(20003, CollectibleType::Rune, 3);      // slot 2
    own(30001, CollectibleType::Familiar, 1);  // slot 3
    for (int i = 0; i < 4; ++i) own(50005, CollectibleType::KeyItem, 1);  // slots 4..7
    own(10006, CollectibleType::Consumable, 1);                           // slot 8
    // The two lists run in parallel: equipment slot 0 holds inventory slot 1, the Life rune. The
    // screen must turn them into the single pair {0, 1}.
    r.EquipSlotKeyIdList = {0};
    r.EquipSlotValIdList = {1};
    r.UnlockedSlotList = {2};

    ASSERT_TRUE(eng::SceneManager::LoadScene("Equipment"));
    Step();
    InventoryManager* screen = InventoryManager::TryGetInstance();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->InventoryContent);
    EXPECT_EQ(screen->InventoryContent->transform().childCount(), 8);
    EXPECT_EQ(screen->ShowType(), CollectibleType::Rune);
    // The grid holds eight buttons, but while runes are shown just the two rune buttons are
    // active.
    int shown = 0;
    for (const auto& [id, button] : screen->inventoryItemDict()) shown += button->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(screen->inventSlotId(), (std::vector<std::pair<int, int>>{{0, 1}}));
    ASSERT_TRUE(screen->EquipmentUI);
    EXPECT_EQ(screen->EquipmentUI->EquippedRuneIconList.size(), 5u);
    // Sell prices are half the catalogue's buy price: 3 x 100 for a level-3 rune, 300 for
    // a level-1 Radoro Vud.
    EXPECT_EQ(screen->GetSellPrice(20003, 3, 0), 150);
    EXPECT_EQ(screen->GetSellPrice(30001, 1, 0), 150);

    // Lock 1 (three shards, over rune slot 3) is closed and its badge shows; lock 2 was opened before.
    std::vector<game::SlotLock*> locks = eng::FindObjectsOfType<game::SlotLock>();
    ASSERT_EQ(locks.size(), 1u);
    game::SlotLock* lock = locks[0];
    EXPECT_EQ(lock->SlotLockId, 1);
    // The final 3 is the amount asked for. Four shards are owned, so the lock can be opened and
    // one shard is left over.
    EXPECT_EQ(lock->RequireItem, (game::ItemPack{50005, 1, 0, 3}));
    ASSERT_TRUE(lock->SlotNotif);
    EXPECT_TRUE(lock->SlotNotif->activeSelf());
    lock->ProceedUnlock();
    EXPECT_FALSE(lock->gameObject().activeSelf());

    // Leaving the Equipment scene is what triggers the write-back, so the checks on r have to
    // follow this load and its Step().
    ASSERT_TRUE(eng::SceneManager::LoadScene("Home"));
    Step();
    EXPECT_EQ(r.GetItemOwn(50005, 1), 1);
    EXPECT_EQ(r.InventorySlotItemList.size(), 5u);  // eight slots, three shards spent
    EXPECT_EQ(r.UnlockedSlotList, (std::vector<int>{2, 1}));
    EXPECT_EQ(r.EquipSlotKeyIdList, (std::vector<int>{0}));
    EXPECT_EQ(r.EquipSlotValIdList, (std::vector<int>{1}));
    // By the Life formula a level 1, variant 0 rune gives (10 x 0 + 60) x 1 = 60 health.
    EXPECT_EQ(r.RuneEquipStatus.MaxHealth, 60);
    for (const auto& e : log.entries()) {
        if (e.level != eng::LogLevel::Info) ADD_FAILURE() << e.text;
    }
}

}  // namespace
