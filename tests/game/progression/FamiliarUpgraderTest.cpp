/*
 * Drives the upgrade screen through its grid buttons and checks what it does to the save, the
 * grid, the labels and the quests. A test first puts copies into the player's record, then calls
 * Place, which wires the screen while inactive and switches it on so that it loads its grid. The
 * first Tap picks the main familiar, further taps fill material positions with copies, and Upgrade
 * spends them. A main of level n needs n level-1 copies of the same id and the nth price. The
 * remaining tests cover refusals, incomplete authoring and the tutorial, which works on copies of
 * its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/pool/Pool.h"
#include "game/progression/FamiliarUpgrader.h"
#include "game/story/QuestManager.h"
#include "tests/game/progression/EquipmentScreenFixture.h"
#include "tests/game/story/QuestDefinitions.h"

namespace game::testing {
namespace {

// Two different ids, so a test can show that a copy of one is not accepted as material for the
// other.
constexpr int kFlare = 30001;
constexpr int kFrost = 30002;

// The Radoro Vud upgrade screen over the equipment fixture's catalogue: four material
// positions, prices 100, 200, 300 and 400 gold for levels 1 to 4, 1000 gold owned.
class FamiliarUpgraderTest : public EquipmentScreenFixture {
protected:
    FamiliarUpgraderTest() { Record().Money = 1000; }

    eng::Text* Label(eng::GameObject& parent, const std::string& name) {
        return Child(parent, name)->AddComponent<eng::Text>();
    }

    template <class F>
    FamiliarUpgrader* Place(F author) {
        // The object stays inactive until the wiring is complete, so the component does not start
        // with empty references. Copies meant for the grid must be in the record before this call.
        screenObject = MakeObject("Familiar Upgrade");
        screenObject->SetActive(false);
        FamiliarUpgrader* u = screenObject->AddComponent<FamiliarUpgrader>();
        eng::GameObject& s = *screenObject;
        u->SlotPrefab = slotTemplate->GetComponent<InventorySlot>();
        eng::GameObject* grid = Child(s, "Inventory Grid");
        grid->AddComponent<eng::RectTransform>();
        u->InventoryContent = Child(*grid, "Content")->AddComponent<eng::RectTransform>();
        u->SelectedInventorySlotGlow = Img(*grid, "Selected Glow");
        u->UpgradeCostPerLevel = {100, 200, 300, 400};
        u->MainFamiliarNameText = Label(s, "Name");
        u->MainFamiliarLevelText = Label(s, "Level Caption");
        u->MainFamiliarLevelAmountText = Label(s, "Level");
        u->MainFamiliarDescText = Label(s, "Description");
        eng::GameObject* frame = Child(s, "Main Frame");
        frame->AddComponent<eng::Image>();
        u->MainFamiliarIconImage = Img(*Child(*frame, "Holder"), "Icon");
        u->MainFamiliarSlotGlow = Img(*frame, "Main Glow");
        u->MaterialAmountText = Label(s, "Material Amount");
        abilityPanel = Child(s, "Ability Panel");
        u->NextAbilityDescText = Label(*abilityPanel, "Next");
        u->CurrentAbilityDescText = Label(*abilityPanel, "Current");
        u->CostAmountText = Label(s, "Cost");
        // One position per material of the most demanding upgrade, from level 4 to 5. Button and
        // icon lists run in parallel by position.
        for (int i = 0; i < 4; ++i) {
            eng::GameObject* b = Child(s, "Material " + std::to_string(i));
            b->AddComponent<eng::Image>();
            u->MaterialButtonList.emplace_back(b->AddComponent<eng::Button>());
            u->MaterialIconImageList.emplace_back(Img(*b, "Icon"));
        }
        u->SelectedMaterialSlotGlow = Img(s, "Material Glow");
        u->CommonSprite = common.get();
        u->UncommonSprite = uncommon.get();
        u->RareSprite = rare.get();
        u->EpicSprite = epic.get();
        u->LegendarySprite = legendary.get();
        // Runs after the defaults and before activation, so a test can shorten a list or set a
        // flag and the screen starts with it.
        author(*u);
        screenObject->SetActive(true);
        Step();
        // Grid, Tap and the other helpers read this pointer, so they work only once Place has
        // finished.
        upgrader = u;
        return u;
    }
    FamiliarUpgrader* Place() {
        return Place([](FamiliarUpgrader&) {});
    }

    // An owned copy in the slot of that id.
    void Put(int slotId, int uniqueId, int level, CollectibleType kind = CollectibleType::Familiar) {
        // The slot id is chosen by the test and names the copy from then on, since several copies
        // share one unique id.
        auto slot = std::make_shared<ItemSlot>();
        slot->SlotId = slotId;
        slot->ItemInSlot = CollectibleItem{uniqueId, kind, level, 0};
        Record().AddItemToInventory(slot, kind);
    }
    // Gives null once a copy has no button, which is how tests see that it was consumed.
    InventorySlot* Grid(int slotId) const { return upgrader->GridButton(slotId); }
    // A tap on a grid button: it only acts while the button is interactable.
    void Tap(int slotId) {
        // A failed ASSERT leaves just this helper and the test goes on, so the slot number in the
        // message helps to find the tap that failed.
        ASSERT_NE(Grid(slotId), nullptr) << "slot " << slotId;
        Grid(slotId)->GetComponent<eng::Button>()->Press();
    }
    // Keeps the order of the grid, so expected lists follow level and then ownership, not the slot
    // number.
    std::vector<int> Selectable() const {
        std::vector<int> ids;
        for (InventorySlot* b : upgrader->GridButtons()) {
            if (Interactable(b)) ids.push_back(b->Content.SlotId);
        }
        return ids;
    }
    std::vector<int> GridOrder() const {
        std::vector<int> ids;
        for (InventorySlot* b : upgrader->GridButtons()) ids.push_back(b->Content.SlotId);
        return ids;
    }
    int RecordLevel(int slotId) {
        const CollectibleItem* item = Record().GetItemBySlotId(slotId);
        // Returns -1 for a slot that is not in the record, a value no real level takes.
        return item ? item->Level : -1;
    }
    const eng::Sprite* FrameOf(int slotId) const { return Grid(slotId)->GetComponent<eng::Image>()->sprite().get(); }
    bool MaterialTappable(int position) const { return upgrader->MaterialButtonList[position]->interactable(); }

    eng::GameObject* screenObject = nullptr;
    eng::GameObject* abilityPanel = nullptr;
    FamiliarUpgrader* upgrader = nullptr;
};

TEST_F(FamiliarUpgraderTest, OnlyLevelOneCopiesOfTheMainThatAreNotEquippedCanBeFed) {
    Put(0, kFlare, 1);
    Put(1, kFlare, 1);
    Put(2, kFlare, 1);  // equipped
    Put(3, kFlare, 2);
    Put(4, kFrost, 1);
    Put(5, kFlare, 5);
    Put(6, 20001, 1, CollectibleType::Rune);  // not a Radoro Vud
    // Equipping blocks a copy as material but not as main: slot 2 is still selectable before a
    // main is picked and drops out afterwards.
    Record().EquippedFamiliarId = 2;
    Place();
    EXPECT_EQ(GridOrder(), (std::vector<int>{0, 1, 2, 4, 3, 5}));  // by level, ties as owned
    EXPECT_EQ(Selectable(), (std::vector<int>{0, 1, 2, 4, 3}));    // level 5 is done
    EXPECT_EQ(upgrader->MainFamiliarDescText->text(), "Nothing Selected");
    EXPECT_FALSE(upgrader->CostAmountText->enabled());

    Tap(3);
    EXPECT_EQ(upgrader->CurrentMode(), FamiliarUpgrader::Mode::SelectMaterial);
    // Of the six buttons, 3 is the main, 2 is equipped, 4 has another id and 5 is above level 1,
    // which leaves 0 and 1.
    EXPECT_EQ(Selectable(), (std::vector<int>{0, 1}));
    EXPECT_EQ(upgrader->MainFamiliarNameText->text(), "Radoro Vud Flare");
    EXPECT_EQ(upgrader->MainFamiliarLevelAmountText->text(), "2");
    EXPECT_EQ(upgrader->CostAmountText->text(), "200");
    EXPECT_EQ(upgrader->MaterialAmountText->text(), "0 / 2");
    // A level-2 main takes two materials, so positions 0 and 1 react and position 2 does not.
    EXPECT_TRUE(MaterialTappable(0));
    EXPECT_TRUE(MaterialTappable(1));
    EXPECT_FALSE(MaterialTappable(2));
    EXPECT_TRUE(abilityPanel->activeSelf());
}

TEST_F(FamiliarUpgraderTest, AnUpgradeRaisesTheMainInPlaceAndTakesTheFedCopiesAndTheGold) {
    Put(0, kFlare, 1);
    Put(1, kFlare, 1);
    Put(2, kFlare, 2);
    Put(3, kFlare, 1);
    Place();
    int notices = 0;
    auto c = data->OnDataUpdate.Add([&](PlayerData&) { ++notices; });
    // Kept because Grid(0) finds nothing after the upgrade, while the pool check below still needs
    // the button.
    InventorySlot* fed0 = Grid(0);
    Tap(2);
    Tap(0);
    EXPECT_EQ(upgrader->SelectedMaterialSlot(), 1);
    Tap(1);
    EXPECT_EQ(upgrader->MaterialAt(0), 0);
    EXPECT_EQ(upgrader->MaterialAt(1), 1);
    EXPECT_EQ(upgrader->MaterialAmountText->text(), "2 / 2");
    upgrader->Upgrade();

    // The price for level 2 is the second entry, so 1000 - 200 = 800.
    EXPECT_EQ(Record().Money, 800);
    EXPECT_EQ(RecordLevel(2), 3);
    EXPECT_EQ(Grid(2)->Content.ItemInSlot->Level, 3);
    EXPECT_EQ(RecordSlotIds(), (std::vector<int>{2, 3}));
    EXPECT_EQ(Grid(0), nullptr);
    EXPECT_EQ(Grid(1), nullptr);
    EXPECT_TRUE(eng::Pool::IsPooled(&fed0->gameObject()));
    EXPECT_EQ(FrameOf(2), rare.get());
    // The grid is sorted again: the untouched level-1 copy in slot 3 now comes before the main,
    // which is level 3.
    EXPECT_EQ(GridOrder(), (std::vector<int>{3, 2}));
    // Level 3 can still be raised, so the main stays selected, with emptied positions and the
    // demands of its new level.
    EXPECT_EQ(upgrader->CurrentMode(), FamiliarUpgrader::Mode::SelectMaterial);
    EXPECT_EQ(upgrader->SelectedMaterialSlot(), 0);
    EXPECT_EQ(upgrader->SelectedMaterialAmount(), 0);
    EXPECT_EQ(upgrader->MaterialAt(0), -1);
    EXPECT_EQ(upgrader->MaterialAmountText->text(), "0 / 3");
    EXPECT_EQ(upgrader->CostAmountText->text(), "300");
    // Gold, level and removed copies change in one go, so listeners hear of the upgrade once and
    // not once per change.
    EXPECT_EQ(notices, 1);
    // The handler refers to a local counter, so it has to come off before that variable goes out
    // of scope.
    data->OnDataUpdate.Remove(c);
}

TEST_F(FamiliarUpgraderTest, EachUpgradeIsReportedToTheQuests) {
    QuestManager* quests = QuestManager::Instance();
    QuestDefinitions defs;
    Record().AddNewQuestProgress("Radoro Trainer", 100);
    auto quest = QuestDefinitions::PlaceAchievement(*quests, defs.Make("Radoro Trainer", "Level Up Radoro Vud", 5));
    Put(0, kFlare, 1);
    Put(1, kFlare, 1);
    Put(2, kFlare, 1);
    Place();
    Tap(0);
    Tap(1);
    upgrader->Upgrade();
    EXPECT_EQ(quest->Goal.CurrentAmount, 1);
    // Slot 2 would still be eligible but was not tapped, so zero of two materials are in place and
    // the upgrade is refused.
    upgrader->Upgrade();  // level 2 now needs two copies: nothing is reported
    EXPECT_EQ(quest->Goal.CurrentAmount, 1);
}

TEST_F(FamiliarUpgraderTest, TooFewMaterialsOrTooLittleGoldOnlyTellSo) {
    Put(0, kFlare, 3);
    Put(1, kFlare, 1);
    Put(2, kFlare, 1);
    Put(3, kFlare, 1);
    Place();
    Tap(0);
    Tap(1);
    Tap(2);
    // Two of three copies are in place while the gold would be enough, so the materials are what
    // stops it.
    upgrader->Upgrade();
    ASSERT_NE(TopWindow(), nullptr);
    EXPECT_EQ(TopWindow()->TitleText->text(), "Insufficient Materials");
    EXPECT_EQ(TopWindow()->DescText->text(), "Not enough materials to upgrade this Radoro Vud.");
    EXPECT_EQ(RecordLevel(0), 3);
    EXPECT_EQ(Record().Money, 1000);

    // The refused attempt kept the two copies already placed, so one more tap completes the three.
    Tap(3);
    // One short of the 300 that level 3 costs, which pins the comparison at its edge.
    Record().Money = 299;
    upgrader->Upgrade();
    EXPECT_EQ(TopWindow()->TitleText->text(), "Insufficient Gold");
    EXPECT_EQ(TopWindow()->DescText->text(), "Not enough Gold to upgrade this Radoro Vud.");
    EXPECT_EQ(RecordLevel(0), 3);
    EXPECT_EQ(RecordSlotIds(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Record().Money, 299);
}

TEST_F(FamiliarUpgraderTest, PositionsAdvanceWithinTheMainsLevelAndARefillFreesTheFirstCopy) {
    Put(0, kFlare, 2);
    for (int id = 1; id <= 3; ++id) Put(id, kFlare, 1);
    Place();
    Tap(0);
    Tap(1);
    EXPECT_EQ(upgrader->SelectedMaterialSlot(), 1);
    Tap(2);
    // Position 2 is past a level-2 main's two: the selection stays on position 1.
    EXPECT_EQ(upgrader->SelectedMaterialSlot(), 1);
    // Copy 3 replaces copy 2 on position 1. The count stays at 2, and copy 2 must become
    // selectable again, or it would be locked without being used.
    Tap(3);  // a second copy for the filled position 1
    EXPECT_EQ(upgrader->MaterialAt(1), 3);
    EXPECT_EQ(upgrader->SelectedMaterialAmount(), 2);
    EXPECT_TRUE(Interactable(Grid(2)));
    EXPECT_FALSE(Interactable(Grid(3)));
    EXPECT_EQ(upgrader->MaterialAmountText->text(), "2 / 2");
}

TEST_F(FamiliarUpgraderTest, AMainOfLevelFourWrapsToTheFirstPosition) {
    Put(0, kFlare, 4);
    for (int id = 1; id <= 4; ++id) Put(id, kFlare, 1);
    Place();
    Tap(0);
    for (int id = 1; id <= 4; ++id) Tap(id);
    // After position 3 there is no further one, so the selection returns to 0; a level-2 main
    // instead stays on its last position.
    EXPECT_EQ(upgrader->SelectedMaterialSlot(), 0);
    EXPECT_EQ(upgrader->MaterialAmountText->text(), "4 / 4");
}

TEST_F(FamiliarUpgraderTest, AtLevelFiveTheScreenLetsGoOfTheMainAndItsButtonStaysOff) {
    Put(0, kFlare, 4);
    for (int id = 1; id <= 4; ++id) Put(id, kFlare, 1);
    // Of another id, so it was no material for the main; it becomes selectable again once the
    // screen is back to choosing a main.
    Put(5, kFrost, 1);
    Place();
    Tap(0);
    for (int id = 1; id <= 4; ++id) Tap(id);
    upgrader->Upgrade();
    EXPECT_EQ(RecordLevel(0), 5);
    // The fourth and last price applies: 1000 - 400 = 600.
    EXPECT_EQ(Record().Money, 600);
    EXPECT_EQ(FrameOf(0), legendary.get());
    EXPECT_EQ(upgrader->MainFamiliarDescText->text(), "Nothing Selected");
    // -1 stands for no main selected, just as MaterialAt uses it for an empty position.
    EXPECT_EQ(upgrader->SelectedMainId, -1);
    EXPECT_EQ(upgrader->CurrentMode(), FamiliarUpgrader::Mode::SelectMain);
    EXPECT_FALSE(Interactable(Grid(0)));
    EXPECT_TRUE(Interactable(Grid(5)));
    EXPECT_FALSE(upgrader->CostAmountText->enabled());
    EXPECT_FALSE(upgrader->MaterialAmountText->enabled());
}

TEST_F(FamiliarUpgraderTest, AFedCopyIsNotOfferedAgainAfterGoingBackToTheMain) {
    Put(0, kFlare, 2);
    Put(1, kFlare, 1);
    Put(2, kFlare, 1);
    Place();
    Tap(0);
    Tap(1);
    // Going back and forth must keep copy 1 on position 0; if it were offered for position 1 too,
    // one copy would pay for two.
    upgrader->SelectMainSlot();
    upgrader->SelectMaterialSlot(1);
    EXPECT_EQ(Selectable(), (std::vector<int>{2}));
}

TEST_F(FamiliarUpgraderTest, ALevelWithoutAPriceShowsNoCostAndCannotBeUpgraded) {
    Put(0, kFlare, 2);
    Put(1, kFlare, 1);
    Put(2, kFlare, 1);
    // The single entry is the price for level 1, so a level-2 main finds none. Materials and gold
    // are sufficient here, which leaves the missing price as the reason for the refusal.
    Place([](FamiliarUpgrader& u) { u.UpgradeCostPerLevel = {100}; });
    Tap(0);
    Tap(1);
    Tap(2);
    EXPECT_FALSE(upgrader->CostAmountText->enabled());
    upgrader->Upgrade();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "FamiliarUpgrader on 'Familiar Upgrade': UpgradeCostPerLevel has no price for level 2, "
                             "so it cannot be upgraded; give it one entry per level below 5"));
    EXPECT_EQ(RecordLevel(0), 2);
    EXPECT_EQ(Record().Money, 1000);
    EXPECT_EQ(RecordSlotIds(), (std::vector<int>{0, 1, 2}));
}

TEST_F(FamiliarUpgraderTest, PositionsPastTheAuthoredIconsAreIgnored) {
    Put(0, kFlare, 3);
    for (int id = 1; id <= 3; ++id) Put(id, kFlare, 1);
    // Four buttons remain but just two icons, so position 2 exists as a button without a picture
    // to fill.
    Place([](FamiliarUpgrader& u) { u.MaterialIconImageList.resize(2); });
    Tap(0);
    Tap(1);
    Tap(2);
    EXPECT_EQ(upgrader->SelectedMaterialSlot(), 2);
    // The selection did advance to position 2, but the tap places nothing there and copy 3 stays
    // free for use.
    Tap(3);
    EXPECT_EQ(upgrader->MaterialAt(2), -1);
    EXPECT_EQ(upgrader->SelectedMaterialAmount(), 2);
    EXPECT_TRUE(Interactable(Grid(3)));
}

TEST_F(FamiliarUpgraderTest, TheTutorialUpgradesTwoStandAloneCopiesWithoutTouchingTheSave) {
    for (int id = 0; id < 3; ++id) Put(id, kFlare, 1);
    Place([](FamiliarUpgrader& u) { u.IsTutorial = true; });
    // The save holds three copies, yet the grid shows two: the tutorial brings its own and does
    // not list the record.
    EXPECT_EQ(GridOrder(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(Marked(Grid(0)));
    Tap(0);
    Tap(1);
    upgrader->Upgrade();
    // The level rises on the tutorial's copy alone. Slot 0 of the record has the same id but stays
    // at level 1, and the price of 100 is not taken.
    EXPECT_EQ(Grid(0)->Content.ItemInSlot->Level, 2);
    EXPECT_EQ(Grid(1), nullptr);
    EXPECT_EQ(Record().Money, 1000);
    EXPECT_EQ(RecordSlotIds(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(RecordLevel(0), 1);

    // Ending the tutorial loads the real grid; the glow sat on a tutorial button and stays.
    upgrader->SelectFamiliar(0);
    // References are used instead of raw pointers so that the checks below can tell whether either
    // object was destroyed by the switch.
    eng::Ref<InventorySlot> tutorialButton = Grid(0);
    eng::Ref<eng::Image> glow = upgrader->SelectedInventorySlotGlow;
    ASSERT_EQ(glow->transform().parent(), &tutorialButton->transform());
    upgrader->TutorialMode(false);
    Step();
    ASSERT_TRUE(glow);
    EXPECT_FALSE(glow->gameObject().activeSelf());
    // The glow must be moved back under the grid before its button is pooled; left there, it would
    // go away with the button and mark whatever copy reuses it.
    EXPECT_EQ(glow->transform().parent(), upgrader->InventoryContent->transform().parent());
    // The tutorial's buttons went back to the pool, so the real grid reuses them.
    ASSERT_TRUE(tutorialButton);
    const std::vector<InventorySlot*> buttons = upgrader->GridButtons();
    EXPECT_EQ(buttons.size(), 3u);
    // Searched for rather than expected at an index, since which of the three copies receives the
    // reused button does not matter.
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), tutorialButton.get()), buttons.end());
    EXPECT_EQ(upgrader->CurrentMode(), FamiliarUpgrader::Mode::SelectMain);
}

}  // namespace
}  // namespace game::testing
