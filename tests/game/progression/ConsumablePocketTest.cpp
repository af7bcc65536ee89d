/*
 * Checks the pocket from which the player picks one consumable to take into battle. The inventory
 * is filled first, then Place builds and activates the pocket, which counts the owned units and
 * fills its buttons. Pressing a button or calling SelectItem sets the selected id and the texts,
 * and EnterAbyss copies that id into the static StageReference and starts a scene load. Because
 * that id and the language are global, the tests put them back.
 */
#include <gtest/gtest.h>

#include "engine/platform/Localization.h"
#include "game/core/SceneLoader.h"
#include "game/progression/ConsumablePocket.h"
#include "game/stages/StageReference.h"
#include "tests/game/progression/EquipmentScreenFixture.h"

namespace game::testing {
namespace {

// A pocket of two buttons over the fixture's catalogue plus two more consumables.
class ConsumablePocketTest : public EquipmentScreenFixture {
protected:
    // The base constructor has already placed the database, so the two extra items are appended to
    // its list and LoadItemData runs again to take them in.
    ConsumablePocketTest() {
        EntityDatabase* db = EntityDatabase::TryGetInstance();
        db->ListOfItemData.emplace_back(&AddItem(10003, CollectibleType::Consumable, "Healing Herb"));
        db->ListOfItemData.emplace_back(&AddItem(10009, CollectibleType::Consumable, "Iron Tonic"));
        db->LoadItemData();
    }
    // EnterAbyss leaves the chosen id in a static, which would otherwise reach the next test; -1
    // means nothing carried.
    ~ConsumablePocketTest() override { StageReference::ConsumableUsedUniqueId = -1; }

    // Own must come before this call, because the counts and buttons are expected to be right as
    // soon as it returns. The object stays inactive until each reference is wired.
    ConsumablePocket* Place() {
        eng::GameObject* go = MakeObject("Consumable Pocket");
        go->SetActive(false);
        ConsumablePocket* p = go->AddComponent<ConsumablePocket>();
        for (int i = 0; i < 2; ++i) {
            eng::GameObject* b = Child(*go, "Item " + std::to_string(i));
            b->AddComponent<eng::Button>();
            ItemDisplayUI* display = b->AddComponent<ItemDisplayUI>();
            display->ItemNameText = Child(*b, "Name")->AddComponent<eng::Text>();
            display->AmountText = Child(*b, "Amount")->AddComponent<eng::Text>();
            // The order of this list is the order in which the buttons are filled.
            p->ConsumableDisplayList.emplace_back(display);
        }
        p->ConsumableNameText = Child(*go, "Name")->AddComponent<eng::Text>();
        p->ConsumableDescText = Child(*go, "Desc")->AddComponent<eng::Text>();
        p->BlackoutImage = Img(*go, "Blackout");
        p->NoneButton = Child(*go, "None")->AddComponent<eng::Button>();
        p->SelectionPanel = Child(*go, "Panel");
        go->SetActive(true);
        return p;
    }
    static bool Shown(const ItemDisplayUI* d) { return d->gameObject().activeSelf(); }
};

TEST_F(ConsumablePocketTest, OwnedConsumablesFillTheButtonsInIdOrder) {
    // The items are added out of id order, with a rune among them, to show that the pocket sorts
    // by id and leaves other kinds out.
    Own(10006, CollectibleType::Consumable);
    Own(20001, CollectibleType::Rune);
    Own(10003, CollectibleType::Consumable);
    Own(10006, CollectibleType::Consumable, 2);  // any level counts as a unit
    Own(10009, CollectibleType::Consumable);      // a third kind: no button left for it
    ConsumablePocket* pocket = Place();
    // Counts cover each owned kind, including 10009, even though only two buttons exist to show
    // them.
    EXPECT_EQ(pocket->ItemAmounts(), (std::map<int, int>{{10003, 1}, {10006, 2}, {10009, 1}}));
    ItemDisplayUI* first = pocket->ConsumableDisplayList[0].get();
    ItemDisplayUI* second = pocket->ConsumableDisplayList[1].get();
    EXPECT_TRUE(Shown(first));
    EXPECT_EQ(first->ItemNameText->text(), "Healing Herb");
    EXPECT_EQ(first->AmountText->text(), "1");
    EXPECT_EQ(second->ItemNameText->text(), "Phoenix Feather");
    EXPECT_EQ(second->AmountText->text(), "2");
    // The pocket stays shut until the selection screen opens it.
    EXPECT_FALSE(pocket->SelectionPanel->activeSelf());
    EXPECT_FALSE(pocket->BlackoutImage->gameObject().activeSelf());

    // The press shows that the second button is tied to the item it displays, 10006, and not to
    // its position.
    second->GetComponent<eng::Button>()->Press();
    EXPECT_EQ(pocket->SelectedItemUniqueId, 10006);
    EXPECT_EQ(pocket->ConsumableNameText->text(), "Phoenix Feather");
}

TEST_F(ConsumablePocketTest, OpeningAlwaysStartsFromNothingSelected) {
    Own(10003, CollectibleType::Consumable);
    ConsumablePocket* pocket = Place();
    // The second round opens the pocket after 10003 was selected in the first, so a selection that
    // survived closing would show here.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        pocket->ShowPocket(true);
        EXPECT_EQ(pocket->SelectedItemUniqueId, -1);
        EXPECT_TRUE(pocket->SelectionPanel->activeSelf());
        EXPECT_EQ(pocket->ConsumableNameText->text(), "None");
        EXPECT_EQ(pocket->ConsumableDescText->text(), "Nothing Selected");
        pocket->SelectItem(10003);
        EXPECT_EQ(pocket->ConsumableNameText->text(), "Healing Herb");
        pocket->ShowPocket(false);
        // Closing gets half a second of game time to finish before the panel is expected to be
        // inactive.
        RunFor(0.5f);
        EXPECT_FALSE(pocket->SelectionPanel->activeSelf());
    }
    // The texts are looked up when the pocket opens, so the new language shows on the next
    // ShowPocket.
    eng::Localization::SetLanguage("Indonesian");
    pocket->ShowPocket(true);
    EXPECT_EQ(pocket->ConsumableNameText->text(), "Tidak Ada");
    EXPECT_EQ(pocket->ConsumableDescText->text(), "Tidak ada yang dipilih");
    // The language is shared by the whole process, so later tests need it back.
    eng::Localization::SetLanguage("English");
}

TEST_F(ConsumablePocketTest, TheChoiceTravelsToTheBattleScene) {
    Own(10003, CollectibleType::Consumable);
    ConsumablePocket* pocket = Place();
    pocket->ShowPocket(true);
    pocket->SelectItem(10003);
    // Only the start of the load is checked; the battle scene itself is not waited for.
    pocket->EnterAbyss();
    EXPECT_EQ(StageReference::ConsumableUsedUniqueId, 10003);
    ASSERT_NE(SceneLoader::TryGetInstance(), nullptr);
    EXPECT_TRUE(SceneLoader::TryGetInstance()->IsLoading());
}

}  // namespace
}  // namespace game::testing
