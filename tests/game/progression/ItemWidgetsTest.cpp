/*
 * Checks the small widgets that show items: a display with frame, name and amount, an icon with a
 * count, a label for how many are owned, and the inventory button. They are built from bare
 * objects and filled by a call such as SetItem() or InitializeSlot(), then their texts, sprites
 * and flags are read back. The catalogue, the save record and the icon loader are placed by the
 * tests that need them, because a missing loader is itself a case. Sprites are compared by
 * address, which tells a changed picture from one left alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/IconLoader.h"
#include "game/progression/FamiliarUpgrader.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/InventorySlot.h"
#include "game/progression/ItemDisplayUI.h"
#include "game/progression/ItemUI.h"
#include "game/progression/OwnAmount.h"
#include "tests/game/progression/ProgressionFixture.h"

namespace {

using eng::GameObject;
using eng::Image;
using eng::Sprite;
using eng::Text;
using game::CollectibleItem;
using game::CollectibleType;
using game::ItemSlot;

class ItemWidgetsTest : public game::testing::ProgressionFixture {
protected:
    // Registers one item of each type, so that a widget given just an id can find the type in the
    // catalogue. Ids not listed here, such as 99999, serve as the unknown case.
    ItemWidgetsTest() {
        AddItem(20001, CollectibleType::Rune, "Life Rune");
        AddItem(30001, CollectibleType::Familiar, "Radoro Vud Flare");
        AddItem(40001, CollectibleType::Material, "Forge Stone");
        AddItem(50005, CollectibleType::KeyItem, "Rune Shard");
        AddItem(10006, CollectibleType::Consumable, "Phoenix Feather");
        AddItem(60001, CollectibleType::Others, "Abyssal Fang");
    }

    game::ItemDisplayUI* MakeDisplay() {
        GameObject* go = MakeObject("Item Display");
        auto* d = go->AddComponent<game::ItemDisplayUI>();
        d->IconHolder = MakeObject("Frame")->AddComponent<Image>();
        d->IconImage = MakeObject("Icon")->AddComponent<Image>();
        d->ItemNameText = MakeObject("Name")->AddComponent<Text>();
        d->AmountText = MakeObject("Amount")->AddComponent<Text>();
        return d;
    }

    // Fills in the label, id and level while the object is inactive, since the text is first
    // written when it becomes active: a label made for 10006 shows its count with no further call.
    game::OwnAmount* MakeOwnAmount(int uniqueId, int level) {
        GameObject* go = MakeObject("Own Amount");
        go->SetActive(false);
        auto* o = go->AddComponent<game::OwnAmount>();
        o->OwnAmountText = MakeObject("Label")->AddComponent<Text>();
        o->SetUniqueId(uniqueId);
        o->SetLevel(level);
        go->SetActive(true);
        return o;
    }

    // Each call points indicator at the newest button's mark, so a test must use it before making
    // another button. The template icon is set here, which lets a test see whether
    // InitializeSlot() replaced it.
    game::InventorySlot* MakeButton() {
        GameObject* go = MakeObject("Item Button");
        go->AddComponent<eng::Button>();
        auto* slot = go->AddComponent<game::InventorySlot>();
        slot->Icon = MakeObject("Icon")->AddComponent<Image>();
        slot->Icon->SetSprite(templateIcon.get());
        indicator = MakeObject("Equipped");
        slot->EquippedIndicator = indicator;
        return slot;
    }

    static ItemSlot Slot(int slotId, int uniqueId, CollectibleType kind, int level = 1) {
        return ItemSlot{slotId, CollectibleItem{uniqueId, kind, level, 0}};
    }

    std::unique_ptr<Sprite> icon = MakeSprite("Icon");
    std::unique_ptr<Sprite> startFrame = MakeSprite("Frame - Template");
    std::unique_ptr<Sprite> templateIcon = MakeSprite("Icon - Template");
    GameObject* indicator = nullptr;
};

// The frame depends on type and level. Rune levels 2, 3, 6, 7 and 9 give the five frames from
// common to legendary, which fits half the level rounded up; familiar levels 1 and 5 already give
// the first and the last. Materials start at uncommon and stop at epic, so level 7 looks like
// level 3. Consumables and other items leave the frame alone. The level suffix appears for runes,
// familiars and ids without a known type, but not when the level is -1.
TEST_F(ItemWidgetsTest, SetItemGradesTheFrameAndNamesTheLevelWhereItHasOne) {
    PlaceDatabase();
    struct Case {
        std::string what;
        int uniqueId;
        int level;
        std::string name;
        const Sprite* frame;  // null: the frame stays as it was
        std::string shownName;
    };
    const std::vector<Case> cases = {
        {"rune level 2", 20001, 2, "Life Rune", common.get(), "Life Rune Lv. 2"},
        {"rune level 3", 20001, 3, "Life Rune", uncommon.get(), "Life Rune Lv. 3"},
        {"rune level 6", 20001, 6, "Life Rune", rare.get(), "Life Rune Lv. 6"},
        {"rune level 7", 20001, 7, "Life Rune", epic.get(), "Life Rune Lv. 7"},
        {"rune level 9", 20001, 9, "Life Rune", legendary.get(), "Life Rune Lv. 9"},
        {"rune level 0: tier 0", 20001, 0, "Life Rune", nullptr, "Life Rune Lv. 0"},
        {"rune without level", 20001, -1, "Life Rune", nullptr, "Life Rune"},
        {"familiar level 5", 30001, 5, "Radoro Vud Flare", legendary.get(), "Radoro Vud Flare Lv. 5"},
        {"familiar level 1", 30001, 1, "Radoro Vud Flare", common.get(), "Radoro Vud Flare Lv. 1"},
        {"material level 1", 40001, 1, "Forge Stone", uncommon.get(), "Forge Stone"},
        {"material level 2", 40001, 2, "Forge Stone", rare.get(), "Forge Stone"},
        {"material level 3", 40001, 3, "Forge Stone", epic.get(), "Forge Stone"},
        {"material level 7", 40001, 7, "Forge Stone", epic.get(), "Forge Stone"},
        {"key item", 50005, 1, "Rune Shard", legendary.get(), "Rune Shard"},
        {"consumable", 10006, 1, "Phoenix Feather", nullptr, "Phoenix Feather"},
        {"other item", 60001, 1, "Abyssal Fang", nullptr, "Abyssal Fang"},
        {"no item", -1, 1, "Empty", defaultFrame.get(), "Empty Lv. 1"},
        {"unknown id", 99999, 4, "Mystery", nullptr, "Mystery Lv. 4"},
        {"unknown id without level", 99999, -1, "Mystery", nullptr, "Mystery"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::ItemDisplayUI* d = MakeDisplay();
        // Putting in a sprite that is none of the graded frames before SetItem() makes an
        // untouched frame visible as a result.
        d->IconHolder->SetSprite(startFrame.get());
        d->SetItem(icon.get(), c.name, 3, c.level, c.uniqueId);
        const Sprite* expected = c.frame ? c.frame : startFrame.get();
        EXPECT_EQ(d->IconHolder->sprite().get(), expected);
        EXPECT_EQ(d->ItemNameText->text(), c.shownName);
        EXPECT_EQ(d->AmountText->text(), "3");
        EXPECT_TRUE(d->IconImage->enabled());
        EXPECT_EQ(d->IconImage->sprite().get(), icon.get());
    }
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(ItemWidgetsTest, SetItemWithoutIconDisablesTheIconAndMissingPartsAreSkipped) {
    PlaceDatabase();
    game::ItemDisplayUI* d = MakeDisplay();
    // A null icon has to clear the sprite as well as switch the image off, or an earlier item's
    // picture could show again once the image is enabled.
    d->SetItem(nullptr, "Life Rune", 1, 1, 20001);
    EXPECT_FALSE(d->IconImage->enabled());
    EXPECT_EQ(d->IconImage->sprite().get(), nullptr);

    auto* bare = MakeObject("Bare")->AddComponent<game::ItemDisplayUI>();
    bare->SetItem(icon.get(), "Life Rune", 1, 1, 20001);  // nothing to fill, nothing breaks
    d->UpdateAmount(12);
    EXPECT_EQ(d->AmountText->text(), "12");
}

TEST_F(ItemWidgetsTest, ItemUIShowsIconAndAmount) {
    auto* ui = MakeObject("Item")->AddComponent<game::ItemUI>();
    ui->ItemIcon = MakeObject("Icon")->AddComponent<Image>();
    ui->AmountText = MakeObject("Amount")->AddComponent<Text>();
    ui->CreateItem(icon.get(), 7);
    EXPECT_EQ(ui->ItemIcon->sprite().get(), icon.get());
    EXPECT_EQ(ui->AmountText->text(), "7");
}

TEST_F(ItemWidgetsTest, OwnAmountCountsSlotsOrTheMaterialCounterAndFollowsUpdatesWhileEnabled) {
    PlaceDatabase();
    game::DataManager* data = Manager();
    game::PlayerData& r = data->ActivePlayerData;
    // Id 10006 is owned twice at level 1 and once at level 2, so a count that ignored the level
    // would give 3.
    for (const ItemSlot& s : {Slot(1, 10006, CollectibleType::Consumable), Slot(2, 10006, CollectibleType::Consumable),
                              Slot(3, 20001, CollectibleType::Rune), Slot(4, 10006, CollectibleType::Consumable, 2)}) {
        r.AddItemToInventory(std::make_shared<ItemSlot>(s), s.ItemInSlot->ItemType);
    }
    // Materials are counted by these counters, not by slots. Three different values show which one
    // the level picked: level 1 reads 3, level 2 reads 4, level 3 reads 5, and level 4 has no
    // counter and reads 0.
    r.MaterialAmount = 3;
    r.MaterialRareAmount = 4;
    r.MaterialSuperRareAmount = 5;

    struct Case {
        std::string what;
        int uniqueId;
        int level;
        bool generalOnly;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"consumable at level 1", 10006, 1, true, "2"},
        {"consumable at level 2", 10006, 2, true, "1"},
        {"rune, general items only", 20001, 1, true, ""},
        {"rune counted", 20001, 1, false, "1"},
        {"familiar, general items only", 30001, 1, true, ""},
        {"material grade 1", 40001, 1, true, "3"},
        {"material grade 2", 40001, 2, true, "4"},
        {"material grade 3", 40001, 3, true, "5"},
        {"material grade 4", 40001, 4, true, "0"},
        {"no item", -1, 1, true, ""},
        {"none owned", 60001, 1, true, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::OwnAmount* o = MakeOwnAmount(-1, 1);
        // Set before SetItem(), because that call writes the text and depends on the flag. With it
        // on, a rune or familiar is left blank, which differs from the "0" of a general item that
        // is not owned.
        o->ShowGeneralItemOnly = c.generalOnly;
        o->SetItem(c.uniqueId, c.level);
        EXPECT_EQ(o->OwnAmountText->text(), c.shown);
    }

    game::OwnAmount* o = MakeOwnAmount(10006, 1);
    EXPECT_EQ(o->OwnAmountText->text(), "2");
    r.AddItemToInventory(std::make_shared<ItemSlot>(Slot(5, 10006, CollectibleType::Consumable)),
                         CollectibleType::Consumable);
    data->NotifyDataUpdate();
    EXPECT_EQ(o->OwnAmountText->text(), "3");
    // While disabled the label must ignore the notification, so it stays at 3 although the record
    // now holds four. Enabling it again recounts at once, without another notification.
    o->SetEnabled(false);
    r.AddItemToInventory(std::make_shared<ItemSlot>(Slot(6, 10006, CollectibleType::Consumable)),
                         CollectibleType::Consumable);
    data->NotifyDataUpdate();
    EXPECT_EQ(o->OwnAmountText->text(), "3");
    o->SetEnabled(true);
    EXPECT_EQ(o->OwnAmountText->text(), "4");
}

TEST_F(ItemWidgetsTest, AReusedButtonReachesOnlyItsNewSlot) {
    eng::GameObject* screen = MakeObject("Inventory");
    screen->SetActive(false);
    auto* inventory = screen->AddComponent<game::InventoryManager>();
    inventory->ItemDatabaseAssetBundleName = "item_lookup";
    screen->SetActive(true);
    auto* upgrader = MakeObject("Upgrader")->AddComponent<game::FamiliarUpgrader>();
    game::InventorySlot* button = MakeButton();
    eng::Button* click = button->GetComponent<eng::Button>();

    button->InitializeSlot(Slot(5, 20001, CollectibleType::Rune));
    // InitializeSlot() leaves two listeners on the button. The count must still be 2 after the
    // second call: had the first pair stayed, it would be 4 and a press would also act for slot 5.
    EXPECT_EQ(click->onClick.listenerCount(), 2);
    button->InitializeSlot(Slot(7, 30001, CollectibleType::Familiar));
    EXPECT_EQ(click->onClick.listenerCount(), 2);
    EXPECT_EQ(button->Content.SlotId, 7);

    // Listen after the slot's actions: each press must leave only slot 7 behind.
    std::vector<int> seenInventory, seenUpgrader;
    click->onClick.AddListener([&] {
        seenInventory.push_back(inventory->SelectedInventSlot);
        seenUpgrader.push_back(upgrader->SelectedFamiliarId);
    });
    inventory->SelectedInventSlot = -1;
    click->Press();
    // The slot id 7 is what gets selected, not the item id 30001. The single element also shows
    // that one press reaches the listener once.
    EXPECT_EQ(seenInventory, std::vector<int>{7});
    EXPECT_EQ(seenUpgrader, std::vector<int>{7});
}

TEST_F(ItemWidgetsTest, AButtonTakesItsIconAndEquippedMarkFromTheLoaderAndTheSave) {
    PlaceDatabase();
    game::DataManager* data = Manager();
    // The mark is matched by slot id against two places: 4 and 9 in the equipment list, 12 as the
    // equipped familiar. Slot 3 is in neither.
    data->ActivePlayerData.EquipSlotValIdList = {4, 9};
    data->ActivePlayerData.EquippedFamiliarId = 12;
    GameObject* loaderObject = MakeObject("Icons");
    // The loader loads when it is enabled, so its bundle list and LoadOnEnable must be set while
    // the object is still inactive.
    loaderObject->SetActive(false);
    auto* loader = loaderObject->AddComponent<game::IconLoader>();
    loader->AssetBundleNameList = {"icon_item"};
    loader->LoadOnEnable = true;
    loaderObject->SetActive(true);

    struct Case {
        int slotId;
        int uniqueId;
        bool equipped;
        bool newIcon;
    };
    for (const Case& c : std::vector<Case>{{9, 20001, true, true}, {12, 30001, true, true}, {3, 20001, false, true},
                                           {4, 10006, true, false}}) {
        SCOPED_TRACE(c.slotId);
        game::InventorySlot* button = MakeButton();
        // Starts the mark in the opposite state, so that InitializeSlot() has to change it in each
        // case.
        indicator->SetActive(!c.equipped);
        button->InitializeSlot(Slot(c.slotId, c.uniqueId, CollectibleType::Rune));
        EXPECT_EQ(indicator->activeSelf(), c.equipped);
        if (c.newIcon) {
            ASSERT_NE(button->Icon->sprite().get(), nullptr);
            EXPECT_EQ(button->Icon->sprite()->name, "Icon - " + std::string(c.uniqueId == 20001 ? "Life Rune"
                                                                                                 : "Radoro Vud Flare"));
        } else {
            EXPECT_EQ(button->Icon->sprite().get(), templateIcon.get());  // the bundle has no such icon
        }
    }
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(ItemWidgetsTest, WithoutAnIconLoaderTheButtonKeepsTheTemplatesIconAndMark) {
    PlaceDatabase();
    // Slot 9 is equipped in the save, yet the mark, switched off below, must stay off: with no
    // loader, InitializeSlot() leaves both picture and mark alone.
    Manager()->ActivePlayerData.EquipSlotValIdList = {9};
    game::InventorySlot* button = MakeButton();
    indicator->SetActive(false);
    button->InitializeSlot(Slot(9, 20001, CollectibleType::Rune));
    EXPECT_EQ(button->Icon->sprite().get(), templateIcon.get());
    EXPECT_FALSE(indicator->activeSelf());
}

}  // namespace
