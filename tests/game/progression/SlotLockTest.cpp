/*
 * Checks a lock that is opened by spending shards, together with the badge that shows when the
 * price can be paid. PlaceLock() activates both on the current record, so shards and unlocked ids
 * have to be in place first. UnlockSlot() only asks through a modal window; the price is counted
 * again and spent when Button1 is invoked. The record, the equipment screen and the active flags
 * of lock and badge then show the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/progression/SlotLock.h"
#include "game/progression/SlotLockNotif.h"
#include "tests/game/progression/EquipmentScreenFixture.h"

namespace {

using game::CollectibleType;
using game::ItemPack;
using game::SlotLock;
using game::SlotLockNotif;

class SlotLockTest : public game::testing::EquipmentScreenFixture {
protected:
    static constexpr int kLockId = 7;
    // Three units of item 50005; the unlocking test shows that units of level 2 do not count
    // towards it.
    const ItemPack price{50005, 1, 0, 3};

    // A lock over a rune slot of the stats panel, with its badge beside it.
    SlotLock* PlaceLock() {
        eng::GameObject* lockObject = MakeObject("Slot Lock 2");
        // Lock and badge both stay inactive until price, id and link are set, because activation
        // decides whether they remain visible.
        lockObject->SetActive(false);
        lock = lockObject->AddComponent<SlotLock>();
        lock->RequireItem = price;
        lock->SlotLockId = kLockId;
        lock->OnUnlockSlot.AddListener([this] { ++unlocks; });
        eng::GameObject* badgeObject = MakeObject("Slot Lock Notif 2");
        badgeObject->SetActive(false);
        badge = badgeObject->AddComponent<SlotLockNotif>();
        badge->RequireItem = price;
        lock->SlotNotif = badgeObject;
        badgeObject->SetActive(true);
        lockObject->SetActive(true);
        return lock;
    }
    // Adds one unit per call to Own, so each shard takes a slot of its own in the record.
    void OwnShards(int count, int level = 1) {
        for (int i = 0; i < count; ++i) Own(50005, CollectibleType::KeyItem, level);
    }
    bool LockShown() const { return lock->gameObject().activeSelf(); }
    bool BadgeShown() const { return badge->gameObject().activeSelf(); }

    SlotLock* lock = nullptr;
    SlotLockNotif* badge = nullptr;
    int unlocks = 0;
};

TEST_F(SlotLockTest, OneShardShortTellsTheCountAndExactlyThePriceAsks) {
    struct Case {
        int owned;
        const char* title;
        const char* text;
        bool yesNo;
    };
    // The price is 3: two shards give a plain notice with the count, exactly three give the
    // question with a second button.
    const std::vector<Case> cases = {
        {2, "Slot Locked", "You need the following item(s) to unlock this slot.\n You have : 2", false},
        {3, "Unlock Slot", "You need the following item(s) to unlock this slot.\n Do you want to unlock this slot?",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("owned " + std::to_string(c.owned));
        // A fresh record per case keeps the shards from adding up to 2 + 3 = 5.
        Record() = game::PlayerData();
        OwnShards(c.owned);
        PlaceLock();
        EXPECT_EQ(BadgeShown(), c.yesNo);
        lock->UnlockSlot();
        game::ModalWindow* window = TopWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->TitleText->text(), c.title);
        EXPECT_EQ(window->DescText->text(), c.text);
        // This is the price, not the number owned, so it reads 3 in both cases.
        EXPECT_EQ(window->AmountText->text(), "3");
        EXPECT_TRUE(window->Button1->gameObject().activeSelf());
        EXPECT_EQ(window->Button3->gameObject().activeSelf(), c.yesNo);
        // Asking changes nothing.
        EXPECT_EQ(Record().GetItemOwn(50005, 1), c.owned);
        EXPECT_TRUE(Record().UnlockedSlotList.empty());
        EXPECT_TRUE(LockShown());
        // Closed here so that TopWindow() in the next case finds that case's own window.
        window->HideWindow(true);
    }
}

TEST_F(SlotLockTest, TheCountIsTakenAgainAtTheAnswer) {
    OwnShards(3);
    PlaceLock();
    lock->UnlockSlot();
    game::ModalWindow* question = TopWindow();
    ASSERT_NE(question, nullptr);
    Record().RemoveItemByUniqueId(50005, 1);  // spent elsewhere meanwhile
    question->Button1->onClick.Invoke();
    // 3 - 1 = 2 comes from the removal above; the answer finds too few shards and spends nothing.
    EXPECT_EQ(Record().GetItemOwn(50005, 1), 2);
    EXPECT_TRUE(Record().UnlockedSlotList.empty());
    EXPECT_EQ(unlocks, 0);
    EXPECT_TRUE(LockShown());
}

TEST_F(SlotLockTest, AnUnlockedLockHidesItselfAndItsBadge) {
    // Five shards cover the price, so the badge is hidden because the lock's id is in the list,
    // not for lack of shards.
    OwnShards(5);
    Record().UnlockedSlotList = {kLockId};
    PlaceLock();
    EXPECT_FALSE(LockShown());
    EXPECT_FALSE(BadgeShown());
}

TEST_F(SlotLockTest, UnlockingSpendsThePriceAndTheScreenWritesBackWithoutIt) {
    OwnShards(5);                                     // slots 1..5
    OwnShards(1, 2);                                  // slot 6: another level, not the price
    Own(20001, CollectibleType::Rune);                // slot 7
    Open();
    PlaceLock();
    ASSERT_TRUE(BadgeShown());

    lock->UnlockSlot();
    ASSERT_NE(TopWindow(), nullptr);
    TopWindow()->Button1->onClick.Invoke();
    EXPECT_EQ(unlocks, 1);
    EXPECT_FALSE(LockShown());
    EXPECT_FALSE(BadgeShown());
    EXPECT_EQ(Record().UnlockedSlotList, (std::vector<int>{kLockId}));
    // The screen keeps count of shards spent while it is open, so that its write-back on Close
    // does not bring slots 3, 4 and 5 back.
    EXPECT_EQ(screen->usedRuneShard(), 3);
    // The newest three units went from the record at once.
    EXPECT_EQ(RecordSlotIds(), (std::vector<int>{1, 2, 6, 7}));

    Close();
    // Three fewer shards of level 1, the same slots the record kept, the rest unchanged.
    EXPECT_EQ(RecordSlotIds(), (std::vector<int>{1, 2, 6, 7}));
    // 5 - 3 = 2 of level 1; the level 2 shard and the rune are not touched.
    EXPECT_EQ(Record().GetItemOwn(50005, 1), 2);
    EXPECT_EQ(Record().GetItemOwn(50005, 2), 1);
    EXPECT_EQ(Record().GetItemOwn(20001, 1), 1);
    EXPECT_EQ(Record().UnlockedSlotList, (std::vector<int>{kLockId}));

    // The next visit: the lock stays open.
    screenObject->SetActive(true);
    // The lock hid itself by going inactive, so it is activated again to repeat its check against
    // the record.
    lock->gameObject().SetActive(true);
    EXPECT_FALSE(LockShown());
    EXPECT_FALSE(BadgeShown());
    // The count starts again at zero, so the second Close must not take the price off once more.
    EXPECT_EQ(screen->usedRuneShard(), 0);
    Close();
    EXPECT_EQ(Record().GetItemOwn(50005, 1), 2);
}

TEST_F(SlotLockTest, TheBadgeShowsFromExactlyThePrice) {
    // One below, exactly at and one above the price of 3.
    for (int owned : {2, 3, 4}) {
        SCOPED_TRACE(owned);
        Record() = game::PlayerData();
        OwnShards(owned);
        eng::GameObject* g = MakeObject("Badge");
        g->SetActive(false);
        // The badge stands alone here, with no lock to steer it, so it decides from the record by
        // itself.
        auto* notif = g->AddComponent<SlotLockNotif>();
        notif->RequireItem = price;
        g->SetActive(true);
        EXPECT_EQ(g->activeSelf(), owned >= 3);
    }
}

}  // namespace
