/*
 * Checks the equipment screen from loading the record, through selecting, equipping and selling,
 * to writing the record back. A test fills the record, opens the screen, acts through the same
 * methods that the buttons use, then closes it and reads the record again. Two numberings run side
 * by side: rune slots count from 0, while inventory slot ids come from the record and start at 1.
 * The screen keeps its own state between load and write back, except that a sale changes the
 * record at once. Saved data that makes no sense is skipped with a warning.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/pool/Pool.h"
#include "game/core/AssetBundleHandler.h"
#include "tests/game/progression/EquipmentScreenFixture.h"

namespace {

using eng::LogLevel;
using game::CollectibleType;
using game::InventoryManager;
using Pairs = std::vector<std::pair<int, int>>;

class EquipmentScreenTest : public game::testing::EquipmentScreenFixture {
protected:
    // Takes the rune slot first and the inventory slot id second. EquipItem works on the current
    // selection, so both must be chosen before it.
    void Equip(int runeSlot, int slotId) {
        screen->SelectEquipSlot(runeSlot);
        screen->SelectInventSlot(slotId);
        screen->EquipItem();
    }
    // An action button counts as offered only if it is both visible and usable.
    static bool Shown(const eng::Button* b) { return b->gameObject().activeSelf() && b->interactable(); }
};

TEST_F(EquipmentScreenTest, SellPricesComeFromTheCatalogueVariantOfTheLevel) {
    // The record stays empty here: a price depends only on the catalogue, not on owning the item.
    Open();
    struct Case {
        int uniqueId, level, id, price;
    };
    // An unknown variant id falls back to the first variant of the same level, but an unknown
    // level does not fall back to another level. The result -1 means no price, which is different
    // from a price of 0.
    const std::vector<Case> cases = {
        {20001, 1, 0, 50},   // 50 % of 100
        {20001, 2, 5, 100},  // no variant id 5: the first of level 2
        {20001, 3, 0, -1},   // no variant of level 3
        {20003, 1, 0, -1},   // not in the catalogue
        {30001, 1, 0, 12},   // 12.5 goes to the even 12
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.uniqueId) + " level " + std::to_string(c.level));
        EXPECT_EQ(screen->GetSellPrice(c.uniqueId, c.level, c.id), c.price);
    }
}

TEST_F(EquipmentScreenTest, WriteBackKeepsSlotIdsLeavesOutTheSoldItemAndCarriesTheTotals) {
    Own(20001, CollectibleType::Rune);            // slot 1
    Own(20003, CollectibleType::Rune);            // slot 2
    Own(30001, CollectibleType::Familiar);        // slot 3
    Own(30002, CollectibleType::Familiar);        // slot 4
    Own(50005, CollectibleType::KeyItem);         // slot 5
    Own(10006, CollectibleType::Consumable);      // slot 6
    // The two lists are parallel: each key is a rune slot and the value at the same index is an
    // inventory slot id. Here rune slot 1 holds the item of slot id 1.
    Record().EquipSlotKeyIdList = {1};
    Record().EquipSlotValIdList = {1};
    // This is an inventory slot id as well, not the item's unique id.
    Record().EquippedFamiliarId = 3;
    Record().Money = 100;
    Open();

    // Life rune level 1 variant 0: health 60, strength floor(1.5) + 3 = 4, Life 3 - 1 = 2,
    // Courage 1 + 1 = 2, Endurance 2 - 1 = 1.
    EXPECT_EQ(screen->inventSlotId(), (Pairs{{1, 1}}));
    EXPECT_EQ(equipment->MaxHealth, 60);
    EXPECT_EQ(equipment->Strength, 4);
    EXPECT_EQ(screen->equippedFamiliarId(), 3);
    EXPECT_EQ(screen->inventoryItemDict().size(), 6u);

    // This switches the grid to the Radoro Vud, which also decides what UnequipItem takes off
    // further down.
    screen->SelectFamiliarSlot();
    screen->SelectInventSlot(4);
    // The Frost costs 60 and sells at 50 %, so 30 is added to the 100.
    screen->SellItem();
    // Paid and gone from the record in the same step.
    EXPECT_EQ(Record().Money, 130);
    // Slot ids are not renumbered after a sale. The gap at 4 must stay, because the saved
    // equipment refers to items by these ids.
    EXPECT_EQ(RecordSlotIds(), (std::vector<int>{1, 2, 3, 5, 6}));
    EXPECT_EQ(Button(4), nullptr);

    screen->UnequipItem();  // the Radoro Vud grid is shown: the Radoro Vud comes off
    EXPECT_EQ(screen->equippedFamiliarId(), -1);
    // Disabling the screen triggers the write back that the rest of the test reads.
    Close();

    game::PlayerData& r = Record();
    EXPECT_EQ(RecordSlotIds(), (std::vector<int>{1, 2, 3, 5, 6}));
    const std::vector<int> kinds = {20001, 20003, 30001, 50005, 10006};
    // The index is a position in the list and not a slot id: with slot 4 sold, the item of slot id
    // 5 sits at index 3.
    for (size_t i = 0; i < kinds.size(); ++i) {
        ASSERT_TRUE(r.InventorySlotItemList[i]->ItemInSlot);
        EXPECT_EQ(r.InventorySlotItemList[i]->ItemInSlot->UniqueId, kinds[i]);
    }
    EXPECT_EQ(r.InventorySlotItemList[3]->ItemInSlot->ItemType, CollectibleType::KeyItem);
    EXPECT_EQ(r.InventorySlotItemList[4]->ItemInSlot->ItemType, CollectibleType::Consumable);
    // The amounts are counted from what is left: both runes, and one Radoro Vud of two.
    EXPECT_EQ(r.RuneAmount, 2);
    EXPECT_EQ(r.FamiliarAmount, 1);
    // Taking off the Radoro Vud left the rune equipment alone, so the Life rune is still saved in
    // rune slot 1.
    EXPECT_EQ(r.EquipSlotKeyIdList, (std::vector<int>{1}));
    EXPECT_EQ(r.EquipSlotValIdList, (std::vector<int>{1}));
    // The saved totals come from the equipped Life rune only; the Courage rune in slot 2 is owned
    // but adds nothing.
    EXPECT_EQ(r.RuneEquipStatus.MaxHealth, 60);
    EXPECT_EQ(r.RuneEquipStatus.Strength, 4);
    EXPECT_EQ(r.RuneEquipStatus.Defense, 0);
    EXPECT_EQ(r.RuneEquipStatus.LifeAff, 2);
    EXPECT_EQ(r.RuneEquipStatus.CourageAff, 2);
    EXPECT_EQ(r.RuneEquipStatus.EnduranceAff, 1);
    EXPECT_EQ(r.RuneEquipStatus.KnowledgeAff, 0);
    EXPECT_EQ(r.EquippedFamiliarId, -1);
    EXPECT_EQ(r.Money, 130);
}

TEST_F(EquipmentScreenTest, WriteBackRunsOnlyWhileALoadIsInEffectAndCleansUpAfter) {
    Own(20001, CollectibleType::Rune);     // slot 1
    Own(30001, CollectibleType::Familiar); // slot 2
    Own(50005, CollectibleType::KeyItem);  // slot 3
    Open();
    // The record starts without equipment, so the pair checked below can only come from the write
    // back.
    Equip(0, 1);
    screen->SelectInventSlot(3);  // the highlight sits on a button

    // Quitting writes back; the disable that follows writes the same again.
    screen->OnApplicationQuit();
    // The whole record is compared as JSON, so a second write that added, lost or reordered
    // anything would show.
    const std::string afterQuit = Record().ToJson();
    EXPECT_EQ(Record().EquipSlotValIdList, (std::vector<int>{1}));
    Close();
    EXPECT_EQ(Record().ToJson(), afterQuit);

    // Cleaned up: no buttons, no equipment, no selections, the highlight back under the grid.
    EXPECT_FALSE(screen->loadInEffect());
    EXPECT_TRUE(screen->inventoryItemDict().empty());
    EXPECT_TRUE(screen->inventSlotId().empty());
    EXPECT_EQ(screen->equippedFamiliarId(), -1);
    EXPECT_EQ(screen->SelectedInventSlot, -1);
    EXPECT_EQ(screen->SelectedEquipmentSlot, -1);
    EXPECT_FALSE(glow->gameObject().activeSelf());
    // Selecting an item had moved the highlight onto its button. It must be moved back before the
    // buttons go, or it would be destroyed with its parent.
    EXPECT_EQ(glow->transform().parent(), screen->InventoryContent->transform().parent());
    EXPECT_EQ(screen->InventoryContent->transform().childCount(), 0);

    // A quit that reaches the disabled screen writes nothing.
    Record().EquipSlotKeyIdList.clear();
    Record().EquipSlotValIdList.clear();
    Own(20003, CollectibleType::Rune);
    const std::string changed = Record().ToJson();
    screen->OnApplicationQuit();
    EXPECT_EQ(Record().ToJson(), changed);
}

TEST_F(EquipmentScreenTest, ASecondVisitBuildsOneButtonPerSlotAgain) {
    Own(20001, CollectibleType::Rune);
    Own(30001, CollectibleType::Familiar);
    Open();
    // Each slot gets its button at load, whatever its kind; the grid only hides the ones that do
    // not match.
    EXPECT_EQ(screen->InventoryContent->transform().childCount(), 2);
    Close();
    // The same component is enabled again, so the load runs a second time. Buttons left over from
    // the first visit would make four children.
    screenObject->SetActive(true);
    EXPECT_EQ(screen->inventoryItemDict().size(), 2u);
    EXPECT_EQ(screen->InventoryContent->transform().childCount(), 2);
    // Opens on the rune grid again: only the rune's button is shown.
    EXPECT_TRUE(Button(1)->gameObject().activeSelf());
    EXPECT_FALSE(Button(2)->gameObject().activeSelf());
}

TEST_F(EquipmentScreenTest, TheTutorialShowsOneFakeRuneAndWritesNothing) {
    Own(20001, CollectibleType::Rune);
    Own(30001, CollectibleType::Familiar);
    // The record has saved equipment on purpose, so that a tutorial that loaded it would be
    // noticed.
    Record().EquipSlotKeyIdList = {0};
    Record().EquipSlotValIdList = {1};
    Record().EquippedFamiliarId = 2;
    const std::string before = Record().ToJson();
    Open([](InventoryManager& m) { m.IsTutorial = true; });

    ASSERT_EQ(screen->inventoryItemDict().size(), 1u);
    // The fake rune uses slot id 0, which the record does not hand out to the first item it
    // receives.
    const game::InventorySlot* fake = Button(0);
    ASSERT_NE(fake, nullptr);
    EXPECT_EQ(fake->Content.ItemInSlot, (game::CollectibleItem{20002, CollectibleType::Rune, 1, 1}));
    EXPECT_TRUE(fake->gameObject().activeSelf());
    EXPECT_TRUE(screen->inventSlotId().empty());
    // Neither saved pair is replayed: the Life rune would have given 60 health, and the Radoro Vud
    // would have been slot 2.
    EXPECT_EQ(screen->equippedFamiliarId(), -1);
    EXPECT_EQ(equipment->MaxHealth, 0);

    Close();
    EXPECT_EQ(Record().ToJson(), before);
    // This is the bundle name that Open gives the screen; its lookup asset must not be left behind
    // after closing.
    EXPECT_FALSE(game::AssetBundleHandler::TryGetInstance()->BundleContain("item_lookup", "Item LookUp"));
}

TEST_F(EquipmentScreenTest, EquippingIntoAnOccupiedSlotTakesTheOldRuneOutFirst) {
    Own(20001, CollectibleType::Rune);  // slot 1
    Own(20003, CollectibleType::Rune);  // slot 2
    Open();
    // An equipped rune is marked and its button is locked, and both must be undone when the rune
    // comes out.
    Equip(0, 1);
    EXPECT_FALSE(Interactable(Button(1)));
    EXPECT_TRUE(Marked(Button(1)));

    Equip(0, 2);
    EXPECT_EQ(screen->inventSlotId(), (Pairs{{0, 2}}));
    EXPECT_TRUE(Interactable(Button(1)));
    EXPECT_FALSE(Marked(Button(1)));
    EXPECT_FALSE(Interactable(Button(2)));
    EXPECT_TRUE(Marked(Button(2)));
    // Only the Courage rune level 1 variant 0 counts: strength 4, critical multiplier
    // 3 + 0 + round(0.5) + 2 = 5, Life 1, Courage 4, Control 1, no health.
    EXPECT_EQ(equipment->MaxHealth, 0);
    EXPECT_EQ(equipment->Strength, 4);
    EXPECT_EQ(equipment->CriticalMultiplier, 5);
    EXPECT_EQ(equipment->LifeAff, 1);
    EXPECT_EQ(equipment->CourageAff, 4);
    EXPECT_EQ(equipment->EnduranceAff, 0);
    EXPECT_EQ(equipment->ControlAff, 1);

    // The slot's icon is updated once, 0.2 s later, to the new rune's.
    RunFor(0.3f);
    EXPECT_EQ(panel->EquippedRuneIconList[0]->sprite().get(), courageIcon.get());

    // A rune that sits in a slot is not equipped a second time.
    Equip(1, 2);
    // Equipping the rune again would list it under rune slot 1 as well and raise strength from 4
    // to 8.
    EXPECT_EQ(screen->inventSlotId(), (Pairs{{0, 2}}));
    EXPECT_EQ(equipment->Strength, 4);
}

TEST_F(EquipmentScreenTest, TheLoadReplaysOnlyPairsThatNameARuneSlotAndARune) {
    Own(20001, CollectibleType::Rune);     // slot 1
    Own(20003, CollectibleType::Rune);     // slot 2
    Own(30001, CollectibleType::Familiar); // slot 3
    // (0, 1) is good; rune slot 3 is past the three slots; -1 is none; slot id 3 is a
    // Radoro Vud; the fifth key has no slot id.
    Record().EquipSlotKeyIdList = {0, 3, -1, 1, 2};
    // The lists have five and four entries, so the last key is dropped with one warning. Of the
    // four pairs left, one is equipped and three are refused, each with its own warning.
    Record().EquipSlotValIdList = {1, 2, 2, 3};
    Open();

    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Saved equipment lists differ in length (5 rune slots, 4 slot ids); only the first 4 "
                             "pairs are equipped"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Saved rune slot 3 is not a rune slot of this screen; slot id 2 stays unequipped"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Saved rune slot -1 is not a rune slot of this screen; slot id 2 stays unequipped"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Saved rune slot 1 names slot id 3, which holds no rune; the rune slot stays empty"));
    // A refused pair is skipped without stopping the replay or changing the totals of the good
    // one.
    EXPECT_EQ(screen->inventSlotId(), (Pairs{{0, 1}}));
    EXPECT_EQ(equipment->MaxHealth, 60);
    EXPECT_EQ(equipment->Strength, 4);
    // The save listed slot 2 as equipped, but it is not: free to equip, no mark.
    EXPECT_TRUE(Interactable(Button(2)));
    EXPECT_FALSE(Marked(Button(2)));
    EXPECT_FALSE(Marked(Button(3)));
    EXPECT_EQ(screen->SelectedInventSlot, -1);
    EXPECT_EQ(screen->SelectedEquipmentSlot, 0);  // the default slot, selected after the replay

    // Only what was really equipped is written back, so the unusable pairs disappear from the
    // record.
    Close();
    EXPECT_EQ(Record().EquipSlotKeyIdList, (std::vector<int>{0}));
    EXPECT_EQ(Record().EquipSlotValIdList, (std::vector<int>{1}));
}

TEST_F(EquipmentScreenTest, ASavedRadoroVudIdThatNamesNoRadoroVudCountsAsNone) {
    Own(20001, CollectibleType::Rune);     // slot 1
    Own(30001, CollectibleType::Familiar); // slot 2
    // The first visit only builds the screen; each case below enables the same objects again.
    Open();
    Close();
    struct Case {
        int saved, loaded;
        const char* warning;
    };
    // Id 42 names no slot at all, while id 1 names a slot that holds a rune. Both must count as
    // none.
    const std::vector<Case> cases = {
        {42, -1, "Saved EquippedFamiliarId 42 names no Radoro Vud in the inventory; no Radoro Vud is equipped"},
        {1, -1, "Saved EquippedFamiliarId 1 names no Radoro Vud in the inventory; no Radoro Vud is equipped"},
        {2, 2, nullptr},
        {-1, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("saved " + std::to_string(c.saved));
        // The id is set while the screen is closed, because the load reads it only on enabling.
        Record().EquippedFamiliarId = c.saved;
        screenObject->SetActive(true);
        EXPECT_EQ(screen->equippedFamiliarId(), c.loaded);
        if (c.warning) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
        }
        if (c.loaded >= 0) {
            EXPECT_FALSE(Interactable(Button(c.loaded)));
            EXPECT_TRUE(Marked(Button(c.loaded)));
        }
        EXPECT_FALSE(Marked(Button(1)));
        Close();
        // The write back stores the id that was accepted, so a saved 42 becomes -1 and does not
        // warn again on the next visit.
        EXPECT_EQ(Record().EquippedFamiliarId, c.loaded);
    }
    // One warning for each of the two bad ids; the valid id, the -1 and the first visit log
    // nothing.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(EquipmentScreenTest, TheActionButtonsFollowTheSelection) {
    Own(20001, CollectibleType::Rune);     // slot 1
    Own(20003, CollectibleType::Rune);     // slot 2
    Own(30001, CollectibleType::Familiar); // slot 3
    Open();
    struct Row {
        const char* what;
        std::function<void()> act;
        bool unequip, equip, sell;
    };
    // The rows are steps of one session and not separate cases. Each starts from the state the row
    // before it left, so they cannot be reordered or run alone.
    const std::vector<Row> rows = {
        {"runes, empty slot, nothing selected", [&] { screen->SelectEquipSlot(0); }, false, false, false},
        {"runes, filled slot, nothing selected", [&] { Equip(0, 1); }, true, false, false},
        {"runes, a free rune selected", [&] { screen->SelectInventSlot(2); }, false, true, true},
        {"runes, a rune of another slot selected",
         [&] {
             // Rune 1 still sits in rune slot 0 from an earlier row. It cannot be sold while
             // equipped, and rune slot 1 is empty, so there is nothing to unequip.
             screen->SelectEquipSlot(1);
             screen->SelectInventSlot(1);
         },
         false, true, false},
        {"runes, an empty slot after a selection", [&] { screen->SelectInventSlot(-1); }, false, false, false},
        {"Radoro Vud, none equipped", [&] { screen->SelectFamiliarSlot(); }, false, false, false},
        {"Radoro Vud, one selected", [&] { screen->SelectInventSlot(3); }, false, true, true},
        {"Radoro Vud, one equipped", [&] { screen->EquipItem(); }, true, false, false},
        {"Radoro Vud, unequipped", [&] { screen->UnequipItem(); }, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.act();
        EXPECT_EQ(Shown(screen->UnequipButton.get()), row.unequip);
        EXPECT_EQ(Shown(screen->EquipButton.get()), row.equip);
        EXPECT_EQ(Shown(screen->RemoveButton.get()), row.sell);
        // Visibility and usability must change together, so the button is never shown greyed out.
        EXPECT_EQ(screen->UnequipButton->gameObject().activeSelf(), screen->UnequipButton->interactable());
    }
}

TEST_F(EquipmentScreenTest, WithoutARuneSlotSelectedEquipAndUnequipUseTheDefaultSlot) {
    Own(20001, CollectibleType::Rune);  // slot 1
    Open([](InventoryManager& m) { m.DefaultSelectedEquipSlot = 2; });
    // Opening the screen selects the default slot, so the field is set to -1 by hand to reach the
    // fallback.
    screen->SelectedEquipmentSlot = -1;
    screen->SelectedInventSlot = 1;
    screen->EquipItem();
    EXPECT_EQ(screen->inventSlotId(), (Pairs{{2, 1}}));
    // Cleared again so that UnequipItem has to find rune slot 2 by itself.
    screen->SelectedEquipmentSlot = -1;
    screen->UnequipItem();
    EXPECT_TRUE(screen->inventSlotId().empty());
    EXPECT_EQ(equipment->MaxHealth, 0);
}

TEST_F(EquipmentScreenTest, ASaleWithoutAPriceIsRefused) {
    Own(20003, CollectibleType::Rune);  // slot 1: the catalogue has no Courage rune
    Record().Money = 10;
    Open();
    screen->SelectEquipSlot(0);
    screen->SelectInventSlot(1);
    // RemoveItem asks the question and SellItem carries out the sale. Each must check the price
    // itself, as the second can be called without the first.
    screen->RemoveItem();
    const char* refusal =
        "Item 20003 (level 1, variant 0) has no sell price in ItemShopDataList of 'Inventory Manager'; it cannot be "
        "sold until the catalogue prices it";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, refusal));
    // Without a price no question is opened, so the player cannot say yes to a sale that would pay
    // nothing.
    EXPECT_EQ(TopWindow(), nullptr);
    screen->SellItem();
    // One warning from each of the two refused calls.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(Record().Money, 10);
    EXPECT_EQ(RecordSlotIds(), (std::vector<int>{1}));
    EXPECT_NE(Button(1), nullptr);
}

TEST_F(EquipmentScreenTest, TheSaleAsksFirstAndPaysOnYes) {
    // The two Life runes differ only in level, so the amount of 100 shows that the price belongs
    // to the selected one; the other would bring 50.
    Own(20001, CollectibleType::Rune, 2);  // slot 1: 50 % of 200
    Own(20001, CollectibleType::Rune);     // slot 2
    Record().Money = 10;
    Open();
    Equip(0, 2);
    screen->SelectInventSlot(2);
    screen->RemoveItem();  // an equipped rune is not offered
    EXPECT_EQ(TopWindow(), nullptr);

    screen->SelectInventSlot(1);
    screen->RemoveItem();
    game::ModalWindow* question = TopWindow();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->TitleText->text(), "Are you sure?");
    EXPECT_EQ(question->DescText->text(), "Are you sure you want to sell the selected item?");
    EXPECT_EQ(question->AmountText->text(), "100");
    // Opening the question changes nothing; money and item move only on the answer.
    EXPECT_EQ(Record().Money, 10);

    // The first button is yes: 10 + 100 = 110.
    question->Button1->onClick.Invoke();
    EXPECT_EQ(Record().Money, 110);
    EXPECT_EQ(RecordSlotIds(), (std::vector<int>{2}));
    EXPECT_EQ(Button(1), nullptr);
    EXPECT_FALSE(glow->gameObject().activeSelf());
    // The sold item can no longer be selected, but the chosen rune slot stays, so the player can
    // go on equipping there.
    EXPECT_EQ(screen->SelectedInventSlot, -1);
    EXPECT_EQ(screen->SelectedEquipmentSlot, 0);
}

TEST_F(EquipmentScreenTest, TheWriteBackDoesNotNeedTheButtonsOrTheTotalsStillAlive) {
    Own(20001, CollectibleType::Rune);     // slot 1
    Own(50005, CollectibleType::KeyItem);  // slot 2
    Open();
    Equip(0, 1);
    // A scene unload may destroy the grid and the totals before this screen hears of it.
    eng::Destroy(&screen->InventoryContent->transform().parent()->gameObject());
    eng::Destroy(equipmentObject);
    // One frame passes so that both objects are gone when Close writes back.
    Step();
    Close();
    EXPECT_EQ(RecordSlotIds(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Record().EquipSlotValIdList, (std::vector<int>{1}));
    // The CharacterEquipment is destroyed by now, so these totals must come from what the screen
    // can still reach without it.
    EXPECT_EQ(Record().RuneEquipStatus.MaxHealth, 60);
    EXPECT_EQ(Record().RuneEquipStatus.LifeAff, 2);
}

TEST_F(EquipmentScreenTest, ASavedRuneSlotNamedTwiceKeepsTheLastRuneAndTheRadoroVud) {
    Own(20001, CollectibleType::Rune);     // slot 1
    Own(20003, CollectibleType::Rune);     // slot 2
    Own(30001, CollectibleType::Familiar); // slot 3
    // Both pairs name rune slot 0. They are replayed in order, so rune 1 goes in first and is then
    // replaced by rune 2.
    Record().EquipSlotKeyIdList = {0, 0};
    Record().EquipSlotValIdList = {1, 2};
    Record().EquippedFamiliarId = 3;
    // The replay runs while the grid still shows Radoro Vud: the rune taken out of slot 0
    // must not take the Radoro Vud with it.
    Open();
    EXPECT_EQ(screen->inventSlotId(), (Pairs{{0, 2}}));
    EXPECT_EQ(screen->equippedFamiliarId(), 3);
    EXPECT_FALSE(Marked(Button(1)));
    // Only the Courage rune counts. If the Life rune had stayed in, Courage would be 2 + 4 = 6 and
    // health 60.
    EXPECT_EQ(equipment->CourageAff, 4);
    EXPECT_EQ(equipment->MaxHealth, 0);
}

TEST_F(EquipmentScreenTest, SellingTheTutorialRuneLeavesTheRecordsSlotZeroAlone) {
    Own(20001, CollectibleType::Rune);
    Record().RenumateInventorySlotIndex();  // the record's one slot is now slot 0, like the fake
    ASSERT_EQ(RecordSlotIds(), (std::vector<int>{0}));
    // Without a price the sale would be refused and the test would prove nothing. The fake rune
    // has variant 1, which is not listed, so the first variant of level 1 applies: 50 % of 40 is
    // 20.
    auto tutorialPrice = Price(20002, 50, {{1, 0, 40}});
    Open([&](InventoryManager& m) {
        m.IsTutorial = true;
        m.ItemShopDataList.emplace_back(tutorialPrice.get());
    });
    screen->SelectInventSlot(0);
    screen->SellItem();
    EXPECT_EQ(Button(0), nullptr);
    // A sale normally removes the slot with the same id from the record. Here both ids are 0, so
    // the tutorial sale must not touch the record, or the player would lose a real rune.
    EXPECT_EQ(RecordSlotIds(), (std::vector<int>{0}));
    ASSERT_TRUE(Record().InventorySlotItemList[0]->ItemInSlot);
    EXPECT_EQ(Record().InventorySlotItemList[0]->ItemInSlot->UniqueId, 20001);
}

}  // namespace
