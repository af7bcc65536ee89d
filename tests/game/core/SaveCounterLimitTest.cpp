/*
 * Drives the saved counters and inventory slot ids to the ends of int and checks that they stop
 * there instead of wrapping. Quest progress saturates in both directions, rune and material counts
 * stay between zero and the largest int once something is removed, and a new slot is refused when
 * no higher id is left. Records are built in memory or parsed from JSON, then changed through the
 * same add and remove calls.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/core/PlayerData.h"
#include "game/core/QuestProgress.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using eng::LogLevel;
using game::CollectibleItem;
using game::CollectibleType;
using game::PlayerData;

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

class SaveCounterLimit : public eng::testing::RuntimeFixture {};

struct QuestCase {
    int current;
    int add;
    int expected;
    bool warns;
};

TEST_F(SaveCounterLimit, QuestAmountsSaturate) {
    // A warning is due only when the sum would pass the limit. kMax - 1 plus 1 lands exactly on it
    // and stays quiet, while kMax plus 1 is held and warns.
    const QuestCase cases[] = {
        {5, 3, 8, false},
        {kMax - 1, 1, kMax, false},
        {kMax, 1, kMax, true},
        {kMax - 2, kMax, kMax, true},
        {kMin, -1, kMin, true},
    };
    for (const QuestCase& c : cases) {
        SCOPED_TRACE(c.current);
        log.Clear();
        game::QuestProgress q;
        q.QuestId = "Q";
        // Not a cap on the count: later cases go far beyond 10 and must keep their full amount.
        q.RequirementAmount = 10;
        q.CurrentAmount = c.current;
        q.AddAmount(c.add);
        EXPECT_EQ(q.CurrentAmount, c.expected);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "Quest 'Q' progress is at the limit of its count; it stays there"),
                  c.warns);
    }
}

TEST_F(SaveCounterLimit, NewSlotAboveTheLargestIdIsRefused) {
    // The one slot already has the largest int as its id, so one more would overflow. RuneAmount
    // is 3 with a single slot because the counter is read from the save and not counted from the
    // list.
    const auto d0 = PlayerData::FromJson(
        R"({"RuneAmount":3,"InventorySlotItemList":[{"SlotId":2147483647,"ItemInSlot":{"UniqueId":1,"ItemType":1,"Level":1,"Id":0}}]})");
    ASSERT_TRUE(d0);
    PlayerData d = *d0;
    d.AddItemToInventory(CollectibleItem{5, CollectibleType::Rune, 1, 0}, CollectibleType::Rune);
    // A refusal must leave the list and the counter alone, or the two would drift apart.
    EXPECT_EQ(d.InventorySlotItemList.size(), 1u);
    EXPECT_EQ(d.RuneAmount, 3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Inventory slot ids have reached the largest number; the item was not added. Saving "
                             "renumbers the slots."));
    // After renumbering there is room again.
    log.Clear();
    d.RenumateInventorySlotIndex();
    d.AddItemToInventory(CollectibleItem{5, CollectibleType::Rune, 1, 0}, CollectibleType::Rune);
    ASSERT_EQ(d.InventorySlotItemList.size(), 2u);
    // Renumbering starts at 0, so the old slot has id 0 and the new one gets 1.
    EXPECT_EQ(d.InventorySlotItemList[1]->SlotId, 1);
    EXPECT_EQ(d.RuneAmount, 4);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

struct CounterCase {
    int saved;
    int afterAdd;     // one rune added
    int afterRemove;  // then one rune slot removed
};

TEST_F(SaveCounterLimit, CountersStayWithinZeroAndTheLargestInt) {
    // Adding to a negative count just adds one, but removing clamps at zero: -5 becomes -4, then 0
    // and not -5. A full count ignores the add, yet the removal still takes one off.
    const CounterCase cases[] = {
        {0, 1, 0},
        {kMax, kMax, kMax - 1},
        {-5, -4, 0},
        {kMin, kMin + 1, 0},
    };
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(c.saved);
        PlayerData d;
        d.RuneAmount = c.saved;
        d.AddItemToInventory(CollectibleItem{5, CollectibleType::Rune, 1, 0}, CollectibleType::Rune);
        EXPECT_EQ(d.RuneAmount, c.afterAdd);
        d.RemoveItem(d.InventorySlotItemList.back(), CollectibleType::Rune);
        EXPECT_EQ(d.RuneAmount, c.afterRemove);
    }
}

TEST_F(SaveCounterLimit, MaterialsSaturateAndNeverWrapBelowZero) {
    PlayerData d;
    d.MaterialAmount = kMax;
    d.AddItemToInventory(CollectibleItem{9, CollectibleType::Material, 1, 0}, CollectibleType::Material);
    EXPECT_EQ(d.MaterialAmount, kMax);
    // Taking 1 from the smallest int would wrap round to a huge positive count; the result must be
    // 0.
    d.MaterialAmount = kMin;
    d.RemoveMaterial(0, 1);
    EXPECT_EQ(d.MaterialAmount, 0);
    d.MaterialAmount = 10;
    // The smallest int has no positive counterpart in int, so simply negating the amount would
    // overflow.
    d.RemoveMaterial(0, kMin);  // a negative removal adds, held at the largest int
    EXPECT_EQ(d.MaterialAmount, kMax);
}

TEST_F(SaveCounterLimit, RunningHighestFollowsRemovalsAndReads) {
    PlayerData d;
    const CollectibleItem rune{5, CollectibleType::Rune, 1, 0};
    for (int i = 0; i < 3; ++i) d.AddItemToInventory(rune, CollectibleType::Rune);
    EXPECT_EQ(d.InventorySlotItemList.back()->SlotId, 3);
    // This is a position in the list, counted from 0, and differs from the slot id 3 checked
    // above.
    EXPECT_EQ(d.LastInventoryIndex(), 2);
    // Removing the highest slot: the next one is numbered from what is left.
    d.RemoveItem(d.InventorySlotItemList.back(), CollectibleType::Rune);
    d.AddItemToInventory(rune, CollectibleType::Rune);
    // With slot 3 gone the highest id left is 2, so the new slot takes 3 again. Ids are reused and
    // do not identify an item for good.
    EXPECT_EQ(d.InventorySlotItemList.back()->SlotId, 3);
    EXPECT_EQ(d.LastInventoryIndex(), 2);
    // A slot appended as it is, with a high id, counts.
    auto slot = std::make_shared<game::ItemSlot>();
    slot->SlotId = 40;
    slot->ItemInSlot = rune;
    d.AddItemToInventory(slot, CollectibleType::Rune);
    d.AddItemToInventory(rune, CollectibleType::Rune);
    EXPECT_EQ(d.InventorySlotItemList.back()->SlotId, 41);
}

}  // namespace
