/*
 * Checks what the shop offers, buys and sells, and what each deal leaves in the save record. The
 * constructor extends the database and fills a catalogue; PlaceShop then activates a shop, which
 * builds its buy and sell panels from the catalogue and the record. A test clicks a panel to
 * select it, calls BuyItem, ShowAmountWindow or SellItem, and confirms the question with Yes.
 * Catalogue entries must therefore be added before PlaceShop, and later changes to the inventory
 * made outside the shop appear in the sell list after RefreshSellList.
 */
#include <gtest/gtest.h>

#include "engine/pool/Pool.h"
#include "game/progression/OwnAmount.h"
#include "game/progression/Shop.h"
#include "tests/game/progression/EquipmentScreenFixture.h"

namespace game::testing {
namespace {

// A shop over the equipment fixture's catalogue plus an Others item and a material, at
// story progression 5. Buy prices: the consumable 40, the Life rune 100 at level 1 (one
// in stock) and 200 at level 2 (story 5..9), the material 10 at level 2; the crystal is
// offered only up to story 3 and the Flare entry only prices sales. Sales pay 50 %.
class ShopTest : public EquipmentScreenFixture {
protected:
    // The base fixture has already placed the database by the time this runs, so its instance is
    // used without a check. The two items arrive after its activation, which is why LoadItemData
    // is called again before any shop looks them up.
    ShopTest() {
        EntityDatabase* db = EntityDatabase::TryGetInstance();
        db->ListOfItemData.emplace_back(&AddItem(60001, CollectibleType::Others, "Abyssal Crystal"));
        db->ListOfItemData.emplace_back(&AddItem(40001, CollectibleType::Material, "Upgrade Stone"));
        db->LoadItemData();
        Record().StoryProgression = 5;
        Record().Money = 1000;
        // A variant lists level, variant id, first and last story step, stock and price, and a
        // stock of -1 means unlimited. So {2, 0, 5, 9, -1, 200} is a level 2 variant sold without
        // limit from step 5 to step 9 for 200.
        catalogue.push_back(Entry(10006, false, {{1, 0, 0, 99, -1, 40}}));
        catalogue.push_back(Entry(20001, false, {{1, 0, 0, 99, 1, 100}, {2, 0, 5, 9, -1, 200}}));
        catalogue.push_back(Entry(30001, true, {{1, 0, 0, 99, -1, 25}}));
        catalogue.push_back(Entry(60001, false, {{1, 0, 0, 3, -1, 30}}));
        catalogue.push_back(Entry(40001, false, {{2, 0, 0, 99, -1, 10}}));
        panelTemplate = MakePanelTemplate();
        badgeTemplate = std::make_unique<eng::GameObject>("Sold Out");
        badgeTemplate->AddComponent<eng::RectTransform>();
    }

    // Every entry pays half its buy price on a sale. The name is only a label; the shop matches
    // entries by ItemUniqueId.
    static std::unique_ptr<ItemInShopData> Entry(int uniqueId, bool sellOnly, std::vector<ItemInShopVariant> variants) {
        auto e = std::make_unique<ItemInShopData>();
        e->name = "Shop " + std::to_string(uniqueId);
        e->ItemUniqueId = uniqueId;
        e->SellOnly = sellOnly;
        e->SellPricePercent = 50;
        e->ItemVariantList = std::move(variants);
        return e;
    }

    // The root carries the button and the display, and four children hold frame, name, amount and
    // owned count. SoldOut relies on that number of children, so a part added here has to be
    // counted there too.
    std::unique_ptr<eng::GameObject> MakePanelTemplate() {
        auto root = std::make_unique<eng::GameObject>("Shop Item");
        root->AddComponent<eng::RectTransform>();
        root->AddComponent<eng::Image>();
        root->AddComponent<eng::Button>();
        auto* display = root->AddComponent<ItemDisplayUI>();
        display->IconHolder = Img(*root, "Frame");
        display->ItemNameText = Child(*root, "Name")->AddComponent<eng::Text>();
        display->AmountText = Child(*root, "Amount")->AddComponent<eng::Text>();
        root->AddComponent<OwnAmount>()->OwnAmountText = Child(*root, "Owned")->AddComponent<eng::Text>();
        return root;
    }

    // The shop is wired while inactive and builds its lists on activation, so the panels can be
    // read as soon as this returns. It is given pointers to the entries and templates, which
    // remain owned by the test. Calling it again replaces shop and shopObject, so an earlier shop
    // has to be removed first, as ReloadShop does.
    Shop* PlaceShop() {
        shopObject = MakeObject("Shop");
        shopObject->SetActive(false);
        Shop* s = shopObject->AddComponent<Shop>();
        for (const auto& e : catalogue) s->ItemShopDataList.emplace_back(e.get());
        s->ItemShopContent = Child(*shopObject, "Content");
        s->ItemDisplayPrefab = panelTemplate->GetComponent<ItemDisplayUI>();
        s->OutOfStockPrefab = badgeTemplate.get();
        s->DetailPanel = Child(*shopObject, "Detail");
        s->IconImage = Img(*s->DetailPanel, "Icon");
        s->IconHolderImage = Img(*s->DetailPanel, "Frame");
        s->ItemNameText = Child(*s->DetailPanel, "Name")->AddComponent<eng::Text>();
        s->ItemDescText = Child(*s->DetailPanel, "Desc")->AddComponent<eng::Text>();
        s->ItemLevelDescText = Child(*s->DetailPanel, "Level Desc")->AddComponent<eng::Text>();
        eng::GameObject* ownedSection = Child(*s->DetailPanel, "Owned Section");
        s->OwnAmountText = Child(*ownedSection, "Owned")->AddComponent<eng::Text>();
        s->AmountSection = Child(*shopObject, "Amount Section");
        s->AmountPanel = Child(*s->AmountSection, "Amount Panel");
        s->SellAmountText = Child(*s->AmountPanel, "Amount")->AddComponent<eng::Text>();
        shopObject->SetActive(true);
        shop = s;
        return s;
    }
    // Leaving and loading the scene again: the panels go back to the pool.
    void ReloadShop() {
        // Returned before the shop is destroyed, because the lists that name the panels go with
        // it. The save record is left alone, which is what makes the new shop a reload and not a
        // fresh start.
        for (const auto& p : shop->BuyPanels()) eng::Pool::Despawn(&p->gameObject());
        for (const auto& p : shop->SellPanels()) eng::Pool::Despawn(&p->gameObject());
        eng::DestroyImmediate(shopObject);
        PlaceShop();
    }

    static std::string Name(const ItemDisplayUI* p) { return p->ItemNameText->text(); }
    static std::string Amount(const ItemDisplayUI* p) { return p->AmountText->text(); }
    static bool SoldOut(const ItemDisplayUI* p) {
        // The template's four parts and the badge.
        return !p->GetComponent<eng::Button>()->enabled() && p->transform().childCount() == 5;
    }
    // Slots and panels are parallel lists: the panel at index i shows the slot at index i. A null
    // result means that the item is not offered for sale, which several tests check for.
    ItemDisplayUI* SellPanelOf(int uniqueId) const {
        for (size_t i = 0; i < shop->SellSlots().size(); ++i) {
            if (shop->SellSlots()[i]->ItemInSlot->UniqueId == uniqueId) return shop->SellPanels()[i].get();
        }
        return nullptr;
    }
    void Click(ItemDisplayUI* panel) { panel->GetComponent<eng::Button>()->Press(); }
    // The first button of the top window confirms. A failed ASSERT leaves only this helper, so the
    // calling test runs on and reports its own failures as well.
    void Yes() {
        ASSERT_NE(TopWindow(), nullptr);
        TopWindow()->Button1->Press();
    }

    // Owns the entries that the shops point to, so they have to last across a reload.
    std::vector<std::unique_ptr<ItemInShopData>> catalogue;
    std::unique_ptr<eng::GameObject> panelTemplate, badgeTemplate;
    eng::GameObject* shopObject = nullptr;
    Shop* shop = nullptr;
};

TEST_F(ShopTest, VariantSellPricesByLevelThenId) {
    auto entry = Entry(1, false, {{1, 0, 0, 99, -1, 25}, {2, 1, 0, 99, -1, 60}, {2, 2, 0, 99, -1, 90}});
    struct Row {
        int level, id, price;
    };
    // 50 % of 25 is 12.5, which goes to the even 12.
    const Row rows[] = {{1, 0, 12}, {1, 1, 12}, {2, 1, 30}, {2, 2, 45}, {2, 0, 30}, {3, 0, -1}};
    // An exact match of level and id wins. Otherwise another variant of the same level sets the
    // price: 1/1 falls back to variant 0 with 12, and 2/0 to variant 1 with half of 60 = 30. A
    // level without variants gives -1, which stands for no price, so 3/0 does not borrow from
    // level 2.
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.level << "/" << r.id);
        EXPECT_EQ(entry->GetVariantSellPrice(r.level, r.id), r.price);
    }
    PlaceShop();
    EXPECT_EQ(shop->GetSellPrice(30001, 1, 0), 12);  // a sell-only entry prices like any other
    EXPECT_EQ(shop->GetSellPrice(20002, 1, 0), -1);  // no entry
}

TEST_F(ShopTest, TheBuyListKeepsToTheStoryWindowAndLeavesOutSellOnlyEntries) {
    PlaceShop();
    // Six variants are in the catalogue. The sell-only entry and the crystal, whose window ended
    // at step 3, drop out at step 5, which leaves four in catalogue order. Later tests pick panels
    // by these positions: 0 is the feather, 1 and 2 are the rune's levels and 3 is the stone.
    ASSERT_EQ(shop->BuyPanels().size(), 4u);
    const char* names[] = {"Phoenix Feather", "Life Rune Lv. 1", "Life Rune Lv. 2", "Upgrade Stone"};
    const char* prices[] = {"40", "100", "200", "10"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Name(shop->BuyPanels()[i].get()), names[i]);
        EXPECT_EQ(Amount(shop->BuyPanels()[i].get()), prices[i]);
    }
    // Only the stocked variant has a record; unlimited ones never get one.
    EXPECT_EQ(Record().ItemStockList, (std::vector<ItemPack>{{20001, 1, 0, 1}}));
}

TEST_F(ShopTest, ALimitedVariantSellsOutAndStaysSoldOutAfterAReload) {
    PlaceShop();
    ItemDisplayUI* rune = shop->BuyPanels()[1].get();
    Click(rune);
    EXPECT_TRUE(shop->DetailShown());
    EXPECT_EQ(shop->ItemNameText->text(), "Life Rune Level 1");
    // BuyItem only asks; money, stock and inventory change when the question is confirmed.
    shop->BuyItem();
    EXPECT_EQ(TopWindow()->DescText->text(), "Are you sure you want to buy this item?");
    Yes();
    EXPECT_EQ(Record().Money, 900);
    EXPECT_EQ(Record().GetItemOwn(20001, 1), 1);
    EXPECT_EQ(Record().GetItemStock(20001, 1, 0), 0);
    EXPECT_TRUE(SoldOut(rune));
    EXPECT_EQ(shop->OwnAmountText->text(), "1");

    // The detail still shows the variant; a further purchase is refused.
    shop->BuyItem();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "Shop on 'Shop': item 20001 level 1 variant 0 is sold out; nothing is bought"));
    EXPECT_EQ(Record().Money, 900);
    EXPECT_EQ(Record().GetItemOwn(20001, 1), 1);
    EXPECT_EQ(rune->transform().childCount(), 5);  // still one badge

    ReloadShop();
    EXPECT_TRUE(SoldOut(shop->BuyPanels()[1].get()));
    // The record stays with an amount of 0 instead of being removed. Without it the new shop could
    // not tell a sold-out variant from one never offered, and would stock it again.
    EXPECT_EQ(Record().ItemStockList, (std::vector<ItemPack>{{20001, 1, 0, 0}}));
}

TEST_F(ShopTest, AnUnlimitedVariantNeverSellsOut) {
    PlaceShop();
    ItemDisplayUI* feather = shop->BuyPanels()[0].get();
    // Each round costs 40, so three rounds take 1000 down to 880.
    for (int i = 0; i < 3; ++i) {
        Click(feather);
        shop->BuyItem();
        Yes();
    }
    EXPECT_EQ(Record().GetItemOwn(10006, 1), 3);
    EXPECT_EQ(Record().Money, 880);
    EXPECT_FALSE(SoldOut(feather));
    // -1 is the answer for a variant without a stock record, the same number that marks unlimited
    // stock in the catalogue.
    EXPECT_EQ(Record().GetItemStock(10006, 1, 0), -1);
}

TEST_F(ShopTest, NotEnoughGoldOnlyTellsSo) {
    // 30 is below the feather's price of 40, so the window on top is the refusal and not the
    // question whether to buy.
    Record().Money = 30;
    PlaceShop();
    Click(shop->BuyPanels()[0].get());
    shop->BuyItem();
    EXPECT_EQ(TopWindow()->TitleText->text(), "Insufficient Gold");
    EXPECT_EQ(Record().Money, 30);
    EXPECT_EQ(Record().GetItemOwn(10006, 1), 0);
}

TEST_F(ShopTest, TheOwnedCountOfAMaterialIsItsGradeCounter) {
    // The stone is offered at level 2, and that level is counted in MaterialRareAmount. Buying
    // raises this counter and creates no inventory slot, so the owned count cannot be taken from
    // the inventory as it is for other items.
    Record().MaterialRareAmount = 4;
    PlaceShop();
    Click(shop->BuyPanels()[3].get());
    EXPECT_EQ(shop->OwnAmountText->text(), "4");
    shop->BuyItem();
    Yes();
    EXPECT_EQ(Record().MaterialRareAmount, 5);
    EXPECT_TRUE(Record().InventorySlotItemList.empty());
    EXPECT_EQ(shop->OwnAmountText->text(), "5");
}

TEST_F(ShopTest, TheSellListLeavesOutEquippedKeyAndUnknownItemsAndKeepsItsOrder) {
    Own(20001, CollectibleType::Rune, 1);      // slot 1, equipped in a rune slot
    Own(20003, CollectibleType::Rune, 2);      // slot 2
    Own(30001, CollectibleType::Familiar, 1);  // slot 3, taken along
    Own(30002, CollectibleType::Familiar, 1);  // slot 4
    Own(50005, CollectibleType::KeyItem, 1);
    Own(99999, CollectibleType::Others, 1);    // not in the database
    Own(10006, CollectibleType::Consumable, 1);
    Own(10006, CollectibleType::Consumable, 1);
    Record().EquipSlotKeyIdList = {0};
    // Equipped things are recorded by the id of their inventory slot, not by the item's unique id.
    // The two rune lists run in parallel: equipment slot 0 holds the inventory slot of the Life
    // rune.
    Record().EquipSlotValIdList = {Record().InventorySlotItemList[0]->SlotId};
    Record().EquippedFamiliarId = Record().InventorySlotItemList[2]->SlotId;
    PlaceShop();
    auto ids = [&] {
        std::vector<int> out;
        for (const auto& s : shop->SellSlots()) out.push_back(s->ItemInSlot->UniqueId);
        return out;
    };
    // Level first, then unique id; the two feathers make one stack.
    EXPECT_EQ(ids(), (std::vector<int>{10006, 30002, 20003}));
    EXPECT_EQ(Amount(SellPanelOf(20003)), "-1");  // no catalogue entry for the Courage rune
    EXPECT_EQ(Amount(SellPanelOf(30002)), "-1");

    // A Radoro Vud sold elsewhere and all the feathers used: both panels go.
    Record().RemoveItem(Record().InventorySlotItemList[3], CollectibleType::Familiar);
    Record().RemoveItemByUniqueId(10006, -1);
    shop->RefreshSellList();
    // One of the two feathers is still owned after the first removal, so their stack remains in
    // this refresh; the next removal takes the last one and its panel.
    EXPECT_EQ(ids(), (std::vector<int>{10006, 20003}));
    Record().RemoveItemByUniqueId(10006, -1);
    Own(30002, CollectibleType::Familiar, 1);
    shop->RefreshSellList();
    // A refresh appends the new slot at the end of the list, so this order is not the sorted one.
    // What the player sees is set by the sibling index, and there the level 1 Radoro Vud comes
    // before the level 2 rune.
    EXPECT_EQ(ids(), (std::vector<int>{20003, 30002}));
    // The new panel is placed by its slot's order among its siblings.
    EXPECT_LT(SellPanelOf(30002)->transform().GetSiblingIndex(), SellPanelOf(20003)->transform().GetSiblingIndex());
}

TEST_F(ShopTest, SellingThreeOfFiveLeavesTwoThenTheLastTwoDropThePanel) {
    for (int i = 0; i < 5; ++i) Own(10006, CollectibleType::Consumable, 1);
    PlaceShop();
    shop->ChangeMode(true);
    ItemDisplayUI* stack = SellPanelOf(10006);
    ASSERT_NE(stack, nullptr);
    EXPECT_TRUE(stack->gameObject().activeSelf());
    Click(stack);
    EXPECT_EQ(shop->SellUniqueId(), 10006);
    shop->ShowAmountWindow();
    EXPECT_TRUE(shop->AmountSection->activeSelf());
    // The amount starts at one, so adding 2 makes 3.
    shop->AddSellAmount(2);
    EXPECT_EQ(shop->SellAmountText->text(), "3");
    shop->SellItem();
    EXPECT_EQ(TopWindow()->DescText->text(),
              "Are you sure you want to sell <B><color=#39FF00>Phoenix Feather</color></B>?");
    // Half of 40 is 20 for each feather, and three of them bring 60.
    EXPECT_EQ(TopWindow()->AmountText->text(), "60");
    Yes();
    EXPECT_EQ(Record().Money, 1060);
    EXPECT_EQ(Record().GetItemOwn(10006, 1), 2);
    // The panel is kept and only its owned count changes, so the pointer taken before the sale can
    // be clicked again.
    EXPECT_EQ(SellPanelOf(10006), stack);
    EXPECT_EQ(stack->GetComponent<OwnAmount>()->OwnAmountText->text(), "2");

    Click(stack);
    shop->ShowAmountWindow();
    shop->AddSellAmount(5);  // held at the two owned
    EXPECT_EQ(shop->SellAmountText->text(), "2");
    shop->SellItem();
    Yes();
    // The remaining two bring another 40. With nothing left the slot and the panel go, so the
    // lookup finds none.
    EXPECT_EQ(Record().Money, 1100);
    EXPECT_EQ(SellPanelOf(10006), nullptr);
    EXPECT_TRUE(shop->SellSlots().empty());
}

TEST_F(ShopTest, ASingleItemSells) {
    Own(30002, CollectibleType::Familiar, 1);
    // Added before PlaceShop so that the item has a price: half of 60 is 30. Being sell-only keeps
    // it out of the buy list.
    catalogue.push_back(Entry(30002, true, {{1, 0, 0, 99, -1, 60}}));
    PlaceShop();
    shop->ChangeMode(true);
    Click(SellPanelOf(30002));
    EXPECT_EQ(shop->ItemNameText->text(), "Radoro Vud Frost Level 1");
    // With only one owned there is no amount to choose, so this call asks for confirmation
    // directly and SellItem is not needed.
    shop->ShowAmountWindow();
    EXPECT_EQ(TopWindow()->DescText->text(), "Are you sure you want to sell this item?");
    Yes();
    EXPECT_EQ(Record().Money, 1030);
    EXPECT_TRUE(Record().InventorySlotItemList.empty());
    EXPECT_EQ(SellPanelOf(30002), nullptr);
    EXPECT_FALSE(shop->DetailShown());
}

TEST_F(ShopTest, ASaleWithoutAPriceIsRefused) {
    Own(20003, CollectibleType::Rune, 1);
    PlaceShop();
    shop->ChangeMode(true);
    Click(SellPanelOf(20003));
    // The Courage rune has no catalogue entry, so its price is -1. The refusal comes before any
    // window opens; going on would take the rune and charge for it.
    shop->ShowAmountWindow();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "Shop on 'Shop': item 20003 has no sell price in ItemShopDataList; it cannot be sold "
                             "until the catalogue prices it"));
    EXPECT_EQ(TopWindow(), nullptr);
    EXPECT_EQ(Record().Money, 1000);
    EXPECT_EQ(Record().InventorySlotItemList.size(), 1u);
}

TEST_F(ShopTest, HoldingPlusRepeatsAfterOnePointOneSecondsThenEveryTenth) {
    // Five give the amount room to grow and set the upper limit that the end of the test runs
    // into. A single item would open the question instead of the amount window.
    for (int i = 0; i < 5; ++i) Own(10006, CollectibleType::Consumable, 1);
    PlaceShop();
    shop->ChangeMode(true);
    Click(SellPanelOf(10006));
    shop->ShowAmountWindow();
    const float dt = 1.0f / 64.0f;  // exact in binary, so the timer sums without error
    shop->OnIncreaseButtonDown();
    EXPECT_EQ(shop->SellAmount(), 2);  // at once
    // 70 steps are 70 / 64 = 1.094 s, just short of the delay of 1.1 s; the 71st step makes 1.109
    // s and passes it.
    for (int i = 0; i < 70; ++i) Step(dt);
    EXPECT_EQ(shop->SellAmount(), 2);  // 1.09 s
    Step(dt);
    EXPECT_EQ(shop->SellAmount(), 3);  // 1.11 s
    // Six more steps are 0.094 s and the seventh makes 0.109 s. The tenth counts from the step
    // that last repeated, not from the 1.1 s mark: the sixth step ends at 77 / 64 = 1.203 s,
    // already past 1.2 s, and still adds nothing.
    for (int i = 0; i < 6; ++i) Step(dt);
    EXPECT_EQ(shop->SellAmount(), 3);
    Step(dt);
    EXPECT_EQ(shop->SellAmount(), 4);
    // A long frame adds one step only; the amount stops at the five owned.
    Step(1.0f);
    EXPECT_EQ(shop->SellAmount(), 5);
    Step(1.0f);
    EXPECT_EQ(shop->SellAmount(), 5);
    // - is ignored while + is held.
    shop->OnDecreaseButtonDown();
    EXPECT_EQ(shop->SellAmount(), 5);
    shop->OnIncreaseButtonUp();
    // After the release a full second passes without a change, so neither the held + nor the
    // ignored press of - is still running.
    Step(1.0f);
    EXPECT_EQ(shop->SellAmount(), 5);
    shop->OnDecreaseButtonDown();
    EXPECT_EQ(shop->SellAmount(), 4);
    // The press itself gave 4. The first frame of 1 s falls short of the 1.1 s delay, the next
    // three bring 3, 2 and 1, and the remaining ones are held at one.
    for (int i = 0; i < 10; ++i) Step(1.0f);
    EXPECT_EQ(shop->SellAmount(), 1);  // never below one
    shop->OnDecreaseButtonUp();
}

}  // namespace
}  // namespace game::testing
