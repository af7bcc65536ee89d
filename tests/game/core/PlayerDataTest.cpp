/*
 * Exercises the player's save record from its defaults through inventory, shop stock, quests and
 * stages. A test starts from a fresh record, changes it through the record's methods or by filling
 * its public lists directly, then reads back the lists, counters and lookups. Filling the lists by
 * hand gives states the add calls would not produce, such as shared or unordered slot ids. Where a
 * removal may fail, a log capture has to exist before the call so that the warning, or its
 * absence, can be counted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/PlayerData.h"

using namespace game;

namespace {

// Must stay equal to the text that RemoveItem and RemoveItemByUniqueId log, because the captures
// count messages by it.
constexpr const char* kMissing = "Inventory doesn't contain the item";

// The unique id comes first and the variant id last. Several units may share a unique id, and the
// variant id then tells them apart.
CollectibleItem Item(int uniqueId, CollectibleType type, int level = 1, int id = 0) {
    return CollectibleItem{uniqueId, type, level, id};
}

// Sets the slot id by hand, bypassing the numbering of AddItemToInventory, so a test can set up
// gaps, duplicates and descending ids.
std::shared_ptr<ItemSlot> Slot(int slotId, CollectibleItem item) {
    auto s = std::make_shared<ItemSlot>();
    s->SlotId = slotId;
    s->ItemInSlot = item;
    return s;
}

// Keeps list order and does not sort, so comparisons check position as well as numbering. Every
// entry is dereferenced, so the list must hold no null slot.
std::vector<int> SlotIds(const PlayerData& d) {
    std::vector<int> ids;
    for (const auto& s : d.InventorySlotItemList) ids.push_back(s->SlotId);
    return ids;
}

TEST(PlayerData, FreshRecordDefaults) {
    const PlayerData d;
    EXPECT_EQ(d.PlayTime, 0.0f);
    EXPECT_EQ(d.StoryVersionCode, 4);
    EXPECT_EQ(d.StoryProgression, 0);
    EXPECT_EQ(d.KnightRank, 1);
    EXPECT_EQ(d.RankPoint, 0);
    EXPECT_EQ(d.MaxSlotAmount, 25);
    EXPECT_EQ(d.MaterialAmount, 0);
    EXPECT_EQ(d.MaterialRareAmount, 0);
    EXPECT_EQ(d.MaterialSuperRareAmount, 0);
    EXPECT_EQ(d.FamiliarAmount, 0);
    EXPECT_EQ(d.RuneAmount, 0);
    EXPECT_EQ(d.ArmorLevel, 1);
    EXPECT_EQ(d.ArmorExp, 0);
    EXPECT_EQ(d.EquipmentStatus, WeaponStatus{});
    EXPECT_EQ(d.RuneEquipStatus, WeaponStatus{});
    // An empty inventory answers 0, the same value as an inventory whose only slot has id 1.
    EXPECT_EQ(d.LastInventoryIndex(), 0);
    // Renumbering hands out ids from 0 upwards, so -1 can stand for no equipped familiar.
    EXPECT_EQ(d.EquippedFamiliarId, -1);
    EXPECT_EQ(d.Money, 0);
    EXPECT_EQ(d.MusicVolume, 1.0f);
    EXPECT_EQ(d.SfxVolume, 1.0f);
    EXPECT_TRUE(d.InventorySlotItemList.empty());
    EXPECT_TRUE(d.ItemStockList.empty());
    EXPECT_TRUE(d.StatusEffectList.empty());
    EXPECT_TRUE(d.ResistanceList.empty());
    EXPECT_TRUE(d.EquipSlotKeyIdList.empty());
    EXPECT_TRUE(d.EquipSlotValIdList.empty());
    EXPECT_TRUE(d.QuestProgressList.empty());
    EXPECT_TRUE(d.StageProgressList.empty());
    EXPECT_TRUE(d.TutorialIdList.empty());
    EXPECT_TRUE(d.UnlockedSlotList.empty());
}

// --- Inventory

TEST(PlayerDataInventory, RunesNumberFromOneAndRenumberFromZero) {
    PlayerData d;
    // With no slots the highest id counts as 0, so the first new slot gets 0 + 1 = 1.
    d.AddItemToInventory(Item(10, CollectibleType::Rune), CollectibleType::Rune);
    EXPECT_EQ(SlotIds(d), (std::vector<int>{1}));
    EXPECT_EQ(d.RuneAmount, 1);
    EXPECT_EQ(d.LastInventoryIndex(), 0);

    d.AddItemToInventory(Item(11, CollectibleType::Rune), CollectibleType::Rune);
    EXPECT_EQ(SlotIds(d), (std::vector<int>{1, 2}));
    EXPECT_EQ(d.RuneAmount, 2);
    EXPECT_EQ(d.LastInventoryIndex(), 1);

    // Keys and values are parallel lists. Only the values hold slot ids, so renumbering must
    // rewrite 2 to 1 here and leave key 0 as it is.
    d.EquipSlotKeyIdList = {0};
    d.EquipSlotValIdList = {2};
    d.RenumateInventorySlotIndex();
    EXPECT_EQ(SlotIds(d), (std::vector<int>{0, 1}));
    EXPECT_EQ(d.EquipSlotValIdList, (std::vector<int>{1}));
    EXPECT_EQ(d.EquipSlotKeyIdList, (std::vector<int>{0}));
}

TEST(PlayerDataInventory, RenumberMovesEachReferenceWithItsOwnSlot) {
    PlayerData d;
    d.InventorySlotItemList = {Slot(1, Item(10, CollectibleType::Rune)), Slot(0, Item(11, CollectibleType::Rune))};
    // The two references swap: old id 1 sits at position 0 and old id 0 at position 1. Rewriting
    // slot by slot without remembering what has already moved would turn {1, 0} into {0, 0} after
    // the first slot and lose the second reference.
    d.EquipSlotValIdList = {1, 0};
    d.RenumateInventorySlotIndex();
    EXPECT_EQ(SlotIds(d), (std::vector<int>{0, 1}));
    EXPECT_EQ(d.EquipSlotValIdList, (std::vector<int>{0, 1}));
}

TEST(PlayerDataInventory, RenumberFamiliarAndSharedOldIds) {
    PlayerData d;
    // Positions become the new ids: 7 -> 0, the two 5s -> 1 and 2, and 3 -> 3.
    d.InventorySlotItemList = {Slot(7, Item(1, CollectibleType::Rune)), Slot(5, Item(2, CollectibleType::Familiar)),
                               Slot(5, Item(3, CollectibleType::Familiar)), Slot(3, Item(4, CollectibleType::Rune))};
    d.EquippedFamiliarId = 5;
    d.EquipSlotValIdList = {3, 9, 7, 1};
    d.RenumateInventorySlotIndex();
    EXPECT_EQ(SlotIds(d), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(d.EquippedFamiliarId, 1);  // the first slot of the shared old id takes it
    // 3 -> 3 by its own slot; 9 matches none and stays; 7 -> 0; 1 was never a slot id and is
    // not taken by the slot that became 1.
    EXPECT_EQ(d.EquipSlotValIdList, (std::vector<int>{3, 9, 0, 1}));
}

TEST(PlayerDataInventory, RenumberLeavesUnmatchedFamiliar) {
    PlayerData d;
    d.InventorySlotItemList = {Slot(4, Item(1, CollectibleType::Familiar))};
    // No slot has the old id -1, so the familiar reference stays. Having a familiar in the
    // inventory does not equip it.
    d.RenumateInventorySlotIndex();
    EXPECT_EQ(d.EquippedFamiliarId, -1);
    EXPECT_EQ(SlotIds(d), (std::vector<int>{0}));
}

TEST(PlayerDataInventory, NewSlotIdIsOneAboveTheHighest) {
    PlayerData d;
    // The highest id is neither last nor equal to the count. Count plus one would give 4, which is
    // taken, and last plus one would give 5; the expected id is 10 + 1 = 11.
    d.InventorySlotItemList = {Slot(3, Item(1, CollectibleType::Rune)), Slot(10, Item(2, CollectibleType::Rune)),
                               Slot(4, Item(3, CollectibleType::Rune))};
    d.AddItemToInventory(Item(4, CollectibleType::KeyItem), CollectibleType::KeyItem);
    EXPECT_EQ(SlotIds(d), (std::vector<int>{3, 10, 4, 11}));
    EXPECT_EQ(d.LastInventoryIndex(), 10);
    // A key item takes a slot but raises neither of these counters.
    EXPECT_EQ(d.RuneAmount, 0);
    EXPECT_EQ(d.FamiliarAmount, 0);
}

TEST(PlayerDataInventory, TypeArgumentDecidesTheCounter) {
    PlayerData d;
    // The item says rune and the argument says familiar. The counter follows the argument and the
    // stored item keeps its own type, so callers must pass matching types to keep counters and
    // contents in step.
    d.AddItemToInventory(Item(1, CollectibleType::Rune), CollectibleType::Familiar);
    EXPECT_EQ(d.FamiliarAmount, 1);
    EXPECT_EQ(d.RuneAmount, 0);
    ASSERT_EQ(d.InventorySlotItemList.size(), 1u);
    EXPECT_EQ(d.InventorySlotItemList[0]->ItemInSlot->ItemType, CollectibleType::Rune);
}

TEST(PlayerDataInventory, CapacityIsNotEnforced) {
    PlayerData d;
    // Adding does not compare the list size with MaxSlotAmount, so a caller that wants the limit
    // must check it before adding.
    d.MaxSlotAmount = 1;
    d.AddItemToInventory(Item(1, CollectibleType::Rune), CollectibleType::Rune);
    d.AddItemToInventory(Item(2, CollectibleType::Rune), CollectibleType::Rune);
    EXPECT_EQ(d.InventorySlotItemList.size(), 2u);
}

TEST(PlayerDataInventory, SlotHoldsItsOwnCopy) {
    PlayerData d;
    CollectibleItem item = Item(5, CollectibleType::Rune, 2, 3);
    d.AddItemToInventory(item, CollectibleType::Rune);
    // Changing the caller's item after the add must not reach the inventory, so the stored level
    // stays 2.
    item.Level = 9;
    EXPECT_EQ(d.InventorySlotItemList[0]->ItemInSlot->Level, 2);
}

// The level of one added material and the three counters expected afterwards, starting from zero.
struct MaterialAddCase {
    int level;
    int common, rare, superRare;
};

// GoogleTest prints a failing parameter through this operator and would otherwise dump its raw
// bytes. It sits in the same namespace as the struct so that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& os, const MaterialAddCase& c) { return os << "level " << c.level; }

class PlayerDataMaterialAdd : public testing::TestWithParam<MaterialAddCase> {};

TEST_P(PlayerDataMaterialAdd, RaisesTheCounterOfItsLevelOnly) {
    PlayerData d;
    d.AddItemToInventory(Item(900, CollectibleType::Material, GetParam().level), CollectibleType::Material);
    // Materials live only as counters, so no slot appears at any level.
    EXPECT_TRUE(d.InventorySlotItemList.empty());
    EXPECT_EQ(d.MaterialAmount, GetParam().common);
    EXPECT_EQ(d.MaterialRareAmount, GetParam().rare);
    EXPECT_EQ(d.MaterialSuperRareAmount, GetParam().superRare);
}

// Levels 1, 2 and 3 raise the common, rare and super rare counter by one. Levels 0 and 4 lie just
// outside that range and change nothing.
INSTANTIATE_TEST_SUITE_P(Levels, PlayerDataMaterialAdd,
                         testing::Values(MaterialAddCase{1, 1, 0, 0}, MaterialAddCase{2, 0, 1, 0},
                                         MaterialAddCase{3, 0, 0, 1}, MaterialAddCase{4, 0, 0, 0},
                                         MaterialAddCase{0, 0, 0, 0}));

// Tiers count from 0 here, while the levels used for adding count from 1: level 2 adds to the rare
// counter and tier 1 takes from it.
struct MaterialRemoveCase {
    int tier;
    int amount;
    int common, rare, superRare;  // from 5, 4, 3
};

std::ostream& operator<<(std::ostream& os, const MaterialRemoveCase& c) {
    return os << "tier " << c.tier << " amount " << c.amount;
}

class PlayerDataMaterialRemove : public testing::TestWithParam<MaterialRemoveCase> {};

TEST_P(PlayerDataMaterialRemove, LowersTheTierCounterNeverBelowZero) {
    PlayerData d;
    // Three different starting amounts make it visible if the wrong counter is lowered.
    d.MaterialAmount = 5;
    d.MaterialRareAmount = 4;
    d.MaterialSuperRareAmount = 3;
    d.RemoveMaterial(GetParam().tier, GetParam().amount);
    EXPECT_EQ(d.MaterialAmount, GetParam().common);
    EXPECT_EQ(d.MaterialRareAmount, GetParam().rare);
    EXPECT_EQ(d.MaterialSuperRareAmount, GetParam().superRare);
}

// Tier 1 with amount 10 would give 4 - 10 = -6 and is held at 0, while amount 4 lands on 0
// exactly. Tiers -1 and 3 match no counter, so 5, 4, 3 stay as they were.
INSTANTIATE_TEST_SUITE_P(Tiers, PlayerDataMaterialRemove,
                         testing::Values(MaterialRemoveCase{0, 3, 2, 4, 3}, MaterialRemoveCase{1, 10, 5, 0, 3},
                                         MaterialRemoveCase{1, 4, 5, 0, 3}, MaterialRemoveCase{2, 1, 5, 4, 2},
                                         MaterialRemoveCase{3, 1, 5, 4, 3}, MaterialRemoveCase{-1, 1, 5, 4, 3}));

TEST(PlayerDataInventory, AddSlotKeepsItsIdAndCounts) {
    PlayerData d;
    d.AddItemToInventory(Slot(7, Item(1, CollectibleType::Familiar)), CollectibleType::Familiar);
    // A default slot has id -1 and is stored with it. This overload does not number slots, unlike
    // the one that takes an item, yet it still raises the counter of the type passed.
    d.AddItemToInventory(std::make_shared<ItemSlot>(), CollectibleType::Rune);
    // The typed empty pointer selects the slot overload. It must add no entry and leave RuneAmount
    // at 1.
    d.AddItemToInventory(std::shared_ptr<ItemSlot>(), CollectibleType::Rune);  // ignored
    EXPECT_EQ(SlotIds(d), (std::vector<int>{7, -1}));
    EXPECT_EQ(d.FamiliarAmount, 1);
    EXPECT_EQ(d.RuneAmount, 1);
}

TEST(PlayerDataInventory, ClearKeepsMaterials) {
    PlayerData d;
    d.AddItemToInventory(Item(1, CollectibleType::Rune), CollectibleType::Rune);
    d.AddItemToInventory(Item(2, CollectibleType::Familiar), CollectibleType::Familiar);
    d.AddItemToInventory(Item(3, CollectibleType::Material, 2), CollectibleType::Material);
    // Clearing empties the slots and resets the rune and familiar counters that go with them.
    // Materials have no slots, so their counters survive.
    d.ClearInventory();
    EXPECT_TRUE(d.InventorySlotItemList.empty());
    EXPECT_EQ(d.RuneAmount, 0);
    EXPECT_EQ(d.FamiliarAmount, 0);
    EXPECT_EQ(d.MaterialRareAmount, 1);
}

TEST(PlayerDataInventory, RemoveItemNeedsThatVerySlot) {
    PlayerData d;
    d.AddItemToInventory(Item(1, CollectibleType::Rune), CollectibleType::Rune);
    // Same contents but a different object. Slots are matched by pointer identity, so this copy
    // must not remove the original.
    const auto lookAlike = std::make_shared<ItemSlot>(*d.InventorySlotItemList[0]);

    eng::LogCapture log;
    d.RemoveItem(lookAlike, CollectibleType::Rune);
    d.RemoveItem(nullptr, CollectibleType::Rune);
    // One warning for the copy and one for the null pointer; neither call touches the list or the
    // counter.
    EXPECT_EQ(log.Count(kMissing), 2);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, kMissing));
    EXPECT_EQ(d.InventorySlotItemList.size(), 1u);
    EXPECT_EQ(d.RuneAmount, 1);

    // Takes its own shared pointer rather than a reference to the list element, so the argument
    // stays valid while the list drops its entry.
    const auto held = d.InventorySlotItemList[0];
    d.RemoveItem(held, CollectibleType::Rune);
    EXPECT_TRUE(d.InventorySlotItemList.empty());
    EXPECT_EQ(d.RuneAmount, 0);
    EXPECT_EQ(log.Count(kMissing), 2);
}

TEST(PlayerDataInventory, RemoveCountersNeverBelowZero) {
    PlayerData d;
    auto rune = Slot(1, Item(1, CollectibleType::Rune));
    auto familiar = Slot(2, Item(2, CollectibleType::Familiar));
    // Adding as a key item leaves both counters at 0, so the removals below would take them to -1
    // without the lower bound.
    d.AddItemToInventory(rune, CollectibleType::KeyItem);
    d.AddItemToInventory(familiar, CollectibleType::KeyItem);
    d.RemoveItem(rune, CollectibleType::Rune);
    d.RemoveItem(familiar, CollectibleType::Familiar);
    EXPECT_EQ(d.RuneAmount, 0);
    EXPECT_EQ(d.FamiliarAmount, 0);

    d.AddItemToInventory(Item(3, CollectibleType::Familiar), CollectibleType::KeyItem);
    // Level -1 means any level. This removal takes no type argument and uses the item's own type,
    // which again meets a counter already at 0.
    d.RemoveItemByUniqueId(3, -1);
    EXPECT_EQ(d.FamiliarAmount, 0);
    EXPECT_TRUE(d.InventorySlotItemList.empty());
}

// Three units share unique id 7 across two levels and two types, so the tests can tell which match
// is removed and which counter drops. GoogleTest builds a new fixture for each test, so removals
// do not carry over.
class PlayerDataRemoveById : public testing::Test {
protected:
    // Slots in order: 7/L1 (rune), 7/L2 (familiar), 8/L1 (rune), 7/L1 (rune).
    void SetUp() override {
        d.AddItemToInventory(Item(7, CollectibleType::Rune, 1, 100), CollectibleType::Rune);
        d.AddItemToInventory(Item(7, CollectibleType::Familiar, 2, 101), CollectibleType::Familiar);
        d.AddItemToInventory(Item(8, CollectibleType::Rune, 1, 102), CollectibleType::Rune);
        d.AddItemToInventory(Item(7, CollectibleType::Rune, 1, 103), CollectibleType::Rune);
    }
    // Variant ids 100 to 103 are unique in the fixture, so the list left over shows exactly which
    // unit went.
    std::vector<int> VariantIds() const {
        std::vector<int> ids;
        for (const auto& s : d.InventorySlotItemList) ids.push_back(s->ItemInSlot->Id);
        return ids;
    }
    PlayerData d;
    // Constructed before SetUp runs, so a count of zero warnings covers the adds as well as the
    // removal under test.
    eng::LogCapture log;
};

TEST_F(PlayerDataRemoveById, AtALevelTakesTheLastMatch) {
    // Units 100 and 103 both match id 7 at level 1. The later one, 103, goes, and the rune count
    // falls from 3 to 2.
    d.RemoveItemByUniqueId(7, 1);
    EXPECT_EQ(VariantIds(), (std::vector<int>{100, 101, 102}));
    EXPECT_EQ(d.RuneAmount, 2);
    EXPECT_EQ(d.FamiliarAmount, 1);
}

TEST_F(PlayerDataRemoveById, AnyLevelTakesTheLastWithTheId) {
    d.RemoveItemByUniqueId(7, -1);
    EXPECT_EQ(VariantIds(), (std::vector<int>{100, 101, 102}));
    // With 103 gone, the last unit with id 7 is 101, the level 2 familiar; 102 has id 8 and is
    // passed over.
    d.RemoveItemByUniqueId(7, -1);
    EXPECT_EQ(VariantIds(), (std::vector<int>{100, 102}));
    // The removed unit's own type decides the counter.
    EXPECT_EQ(d.FamiliarAmount, 0);
    EXPECT_EQ(d.RuneAmount, 2);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

TEST_F(PlayerDataRemoveById, MissingLevelRemovesNothingSilently) {
    // Id 7 exists, but not at level 5. That case removes nothing and logs nothing, unlike an id
    // that is not there at all.
    d.RemoveItemByUniqueId(7, 5);
    EXPECT_EQ(d.InventorySlotItemList.size(), 4u);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

TEST_F(PlayerDataRemoveById, MissingIdWarns) {
    d.RemoveItemByUniqueId(9, -1);
    EXPECT_EQ(d.InventorySlotItemList.size(), 4u);
    EXPECT_EQ(log.Count(kMissing), 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, kMissing));
}

TEST(PlayerDataInventory, LookupsBySlotIdAndCount) {
    PlayerData d;
    // An empty inventory answers a null pointer, so callers must check before they dereference.
    EXPECT_EQ(d.GetItemBySlotId(0), nullptr);
    EXPECT_FALSE(d.HasItemAtSlotId(0));

    d.InventorySlotItemList = {Slot(2, Item(30, CollectibleType::Rune, 1)), Slot(4, Item(31, CollectibleType::Rune, 2)),
                               Slot(2, Item(32, CollectibleType::Rune, 1)), Slot(5, Item(30, CollectibleType::Rune, 2)),
                               Slot(6, Item(30, CollectibleType::Rune, 1))};
    ASSERT_NE(d.GetItemBySlotId(2), nullptr);
    EXPECT_EQ(d.GetItemBySlotId(2)->UniqueId, 30);  // the first of the two
    EXPECT_EQ(d.GetItemBySlotId(4)->UniqueId, 31);
    EXPECT_EQ(d.GetItemBySlotId(3), nullptr);
    EXPECT_TRUE(d.HasItemAtSlotId(5));
    EXPECT_FALSE(d.HasItemAtSlotId(3));

    // Reading through a const reference checks that the lookup also works on a record that may not
    // be changed.
    const PlayerData& view = d;
    EXPECT_EQ(view.GetItemBySlotId(6)->Level, 1);

    // Counts slots whose unique id and level both match: slots 2 and 6 hold id 30 at level 1,
    // which gives 2. The third entry shares slot id 2 but holds id 32.
    EXPECT_EQ(d.GetItemOwn(30, 1), 2);
    EXPECT_EQ(d.GetItemOwn(30, 2), 1);
    EXPECT_EQ(d.GetItemOwn(30, 3), 0);
    EXPECT_EQ(d.GetItemOwn(99, 1), 0);

    // The pointer reaches the stored item.
    d.GetItemBySlotId(4)->Level = 7;
    EXPECT_EQ(d.InventorySlotItemList[1]->ItemInSlot->Level, 7);
}

// --- Shop stock

TEST(PlayerDataStock, LookupMatchesAllThreeKeys) {
    PlayerData d;
    // -1 means no such pack is listed, which differs from a listed pack whose stock is 0.
    EXPECT_EQ(d.GetItemStock(1, 1, 0), -1);
    // The first three fields are the lookup key and the fourth is the stock.
    d.AddNewItemStock(ItemPack{1, 1, 0, 5});
    d.AddNewItemStock(ItemPack{1, 1, 1, 6});
    d.AddNewItemStock(ItemPack{1, 2, 0, 7});
    d.AddNewItemStock(ItemPack{1, 1, 0, 8});  // duplicate, not merged
    EXPECT_EQ(d.ItemStockList.size(), 4u);
    // Two packs have the key 1, 1, 0. The lookup answers the earlier one, 5 rather than 8.
    EXPECT_EQ(d.GetItemStock(1, 1, 0), 5);
    EXPECT_EQ(d.GetItemStock(1, 1, 1), 6);
    EXPECT_EQ(d.GetItemStock(1, 2, 0), 7);
    EXPECT_EQ(d.GetItemStock(2, 1, 0), -1);
}

TEST(PlayerDataStock, UpdateClampsAndMovesToTheEnd) {
    PlayerData d;
    d.ItemStockList = {ItemPack{1, 1, 0, 5}, ItemPack{2, 1, 0, 6}, ItemPack{3, 1, 0, 7}};
    // The pack is taken out and appended with its new amount, so list order changes on every
    // successful update. Here -3 is held at 0 and pack 1 moves behind 2 and 3.
    d.UpdateItemStock(1, 1, 0, -3);
    EXPECT_EQ(d.ItemStockList, (std::vector<ItemPack>{{2, 1, 0, 6}, {3, 1, 0, 7}, {1, 1, 0, 0}}));
    // The order goes from 2, 3, 1 to 3, 1, 2 and then, after the next call, to 1, 2, 3.
    d.UpdateItemStock(2, 1, 0, 0);
    d.UpdateItemStock(3, 1, 0, 4);
    EXPECT_EQ(d.ItemStockList, (std::vector<ItemPack>{{1, 1, 0, 0}, {2, 1, 0, 0}, {3, 1, 0, 4}}));
    d.UpdateItemStock(3, 1, 9, 4);  // no such pack
    EXPECT_EQ(d.ItemStockList.size(), 3u);
}

TEST(PlayerDataStock, UpdateTakesTheFirstOfDuplicates) {
    PlayerData d;
    d.ItemStockList = {ItemPack{1, 1, 0, 5}, ItemPack{1, 1, 0, 8}};
    // The first duplicate, 5, is replaced by 2 at the end. The untouched 8 is now in front, so the
    // lookup below answers 8 and not the amount just written.
    d.UpdateItemStock(1, 1, 0, 2);
    EXPECT_EQ(d.ItemStockList, (std::vector<ItemPack>{{1, 1, 0, 8}, {1, 1, 0, 2}}));
    EXPECT_EQ(d.GetItemStock(1, 1, 0), 8);
}

// --- Quests

TEST(PlayerDataQuests, AddOnlyWhenNew) {
    PlayerData d;
    d.AddNewQuestProgress("Q1", 5);
    ASSERT_EQ(d.QuestProgressList.size(), 1u);
    // This reference points into a vector and is valid only until the list grows, so the checks
    // after the second add index the list again.
    const QuestProgress& q = d.QuestProgressList[0];
    EXPECT_EQ(q.QuestId, std::optional<std::string>("Q1"));
    EXPECT_EQ(q.Status, QuestStatus::Available);
    EXPECT_EQ(q.CurrentAmount, 0);
    EXPECT_EQ(q.RequirementAmount, 5);
    EXPECT_FALSE(q.HasClaimReward);

    d.UpdateQuestProgress("Q1", 2);
    // The second add asks for a requirement of 1, which the current 2 would already meet.
    // Requirement 5 and status Available show that the existing record is left alone.
    d.AddNewQuestProgress("Q1", 1);
    ASSERT_EQ(d.QuestProgressList.size(), 1u);
    EXPECT_EQ(d.QuestProgressList[0].RequirementAmount, 5);
    EXPECT_EQ(d.QuestProgressList[0].CurrentAmount, 2);
    EXPECT_EQ(d.QuestProgressList[0].Status, QuestStatus::Available);
}

TEST(PlayerDataQuests, MissingRecordAnswersAndIgnores) {
    PlayerData d;
    d.AddNewQuestProgress("Q1", 5);
    EXPECT_EQ(d.CheckQuestProgress("q1"), -1);  // case-sensitive
    EXPECT_EQ(d.CheckQuestStatus("Q2"), QuestStatus::NotAvailable);
    EXPECT_FALSE(d.CheckClaimStatus("Q2"));
    // The three changing calls below must neither create a record for an unknown id nor touch Q1.
    d.UpdateQuestProgress("Q2", 9);
    d.ChangeQuestProgress("Q2", 9);
    d.ClaimQuestReward("Q2");
    ASSERT_EQ(d.QuestProgressList.size(), 1u);
    EXPECT_EQ(d.QuestProgressList[0].CurrentAmount, 0);
}

TEST(PlayerDataQuests, UpdatesReachTheRecord) {
    PlayerData d;
    d.AddNewQuestProgress("A", 3);
    d.AddNewQuestProgress("B", 3);
    // UpdateQuestProgress adds to the amount: 2 + 1 = 3 meets the requirement and completes B,
    // while A stays as it was.
    d.UpdateQuestProgress("B", 2);
    d.UpdateQuestProgress("B", 1);
    EXPECT_EQ(d.CheckQuestProgress("B"), 3);
    EXPECT_EQ(d.CheckQuestStatus("B"), QuestStatus::Completed);
    EXPECT_EQ(d.CheckQuestStatus("A"), QuestStatus::Available);

    // ChangeQuestProgress replaces the amount instead of adding to it.
    d.ChangeQuestProgress("A", 2);
    EXPECT_EQ(d.CheckQuestProgress("A"), 2);
    EXPECT_EQ(d.CheckQuestStatus("A"), QuestStatus::Available);
    // Dropping the amount to 0 does not take back a completion already reached.
    d.ChangeQuestProgress("B", 0);
    EXPECT_EQ(d.CheckQuestProgress("B"), 0);
    EXPECT_EQ(d.CheckQuestStatus("B"), QuestStatus::Completed);

    // Completing a quest does not claim its reward; that takes a separate call.
    EXPECT_FALSE(d.CheckClaimStatus("B"));
    d.ClaimQuestReward("B");
    EXPECT_TRUE(d.CheckClaimStatus("B"));
    EXPECT_FALSE(d.CheckClaimStatus("A"));
}

TEST(PlayerDataQuests, AbsentIdMatchesNoString) {
    PlayerData d;
    // An absent optional never equals a string, so this record cannot be found by id, and the add
    // below creates a second one.
    d.QuestProgressList.push_back(QuestProgress{});  // QuestId absent
    EXPECT_EQ(d.CheckQuestProgress(""), -1);
    d.AddNewQuestProgress("", 2);
    EXPECT_EQ(d.QuestProgressList.size(), 2u);
    EXPECT_EQ(d.CheckQuestProgress(""), 0);
}

// --- Stages

TEST(PlayerDataStages, ScoreIsRecordedAndNeverLowered) {
    PlayerData d;
    // Asking for an unknown stage also stores a record with score -1, so this lookup changes the
    // list.
    EXPECT_EQ(d.GetStageScore(2, 3, 0), -1);
    // Fields are the day or night code, zone, stage and score, while the calls take zone and stage
    // first and the code last.
    EXPECT_EQ(d.StageProgressList, (std::vector<StageProgress>{{0, 2, 3, -1}}));
    d.UpdateStageScore(2, 3, 3, 0);
    EXPECT_EQ(d.GetStageScore(2, 3, 0), 3);
    // Only a higher score replaces the stored one: 3 beats -1, but 2 does not beat 3.
    d.UpdateStageScore(2, 3, 2, 0);
    EXPECT_EQ(d.GetStageScore(2, 3, 0), 3);
    EXPECT_EQ(d.StageProgressList.size(), 1u);
}

TEST(PlayerDataStages, DayAndNightAreSeparateRecords) {
    PlayerData d;
    d.UpdateStageScore(1, 2, 4, 1);
    EXPECT_EQ(d.StageProgressList, (std::vector<StageProgress>{{1, 1, 2, 4}}));
    EXPECT_EQ(d.GetStageScore(1, 2, 0), -1);
    EXPECT_EQ(d.GetStageScore(1, 2, 1), 4);
    EXPECT_EQ(d.GetStageScore(2, 1, 1), -1);  // zone and stage are not interchangeable
    // The update stored one record, and each of the two failed lookups added its own with score
    // -1.
    EXPECT_EQ(d.StageProgressList.size(), 3u);
}

// For zoneId and codeId, -1 switches the filter off. For score it is an ordinary value to match.
struct RankCase {
    int score, zoneId, codeId;
    int expected;
};

std::ostream& operator<<(std::ostream& os, const RankCase& c) {
    return os << "score " << c.score << " zone " << c.zoneId << " code " << c.codeId;
}

class PlayerDataRankS : public testing::TestWithParam<RankCase> {};

TEST_P(PlayerDataRankS, CountsMatchingRecords) {
    PlayerData d;
    // Fields are code, zone, stage, score. The records vary so that each filter alone, and both
    // together, leave a different selection.
    d.StageProgressList = {{0, 1, 1, 5}, {1, 1, 2, 5}, {0, 2, 1, 5}, {0, 1, 3, 4}, {1, 2, 2, -1}};
    EXPECT_EQ(d.GetRankSStageCount(GetParam().score, GetParam().zoneId, GetParam().codeId), GetParam().expected);
}

// Scores match exactly: 5 finds three records, and 4 finds one without counting the 5s. Zone 1
// leaves two of the 5s, and adding code 0 leaves one. The last case finds the single record with
// score -1 under code 1.
INSTANTIATE_TEST_SUITE_P(Filters, PlayerDataRankS,
                         testing::Values(RankCase{5, -1, -1, 3}, RankCase{5, 1, -1, 2}, RankCase{5, -1, 0, 2},
                                         RankCase{5, 1, 0, 1}, RankCase{5, 2, 1, 0}, RankCase{4, -1, -1, 1},
                                         RankCase{5, 3, -1, 0}, RankCase{-1, -1, 1, 1}));

}  // namespace
