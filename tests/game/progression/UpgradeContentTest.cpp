/*
 * Loads the shipped scenes, presses their real buttons and compares the screen texts with the
 * player record. The two upgrade tests open the title screen, seed the record through Record(),
 * and only then load the upgrade screen, so the screen starts with the seeded amounts. The battle
 * test never touches the record; it waits for the battle and then reads the reel. Load steps the
 * scene and demands a log without warnings or errors, so a wiring complaint fails a test even when
 * the values match.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/progression/ArmorUpgrader.h"
#include "game/progression/FamiliarUpgrader.h"
#include "game/progression/SlotGroup.h"
#include "game/stages/LevelManager.h"
#include "tests/game/core/ContentFixture.h"

namespace game::testing {
namespace {

// The shipped upgrade screens and the battle HUD's soul-essence reel.
class UpgradeContent : public ContentFixture {
protected:
    // Two frames run before the log is read, so complaints from the first updates count too. A
    // failed assertion returns only from this helper; the calling test goes on.
    void Load(const std::string& scene) {
        ASSERT_TRUE(eng::SceneManager::LoadScene(scene));
        Step();
        Step();
        ExpectCleanLog();
    }
    void ExpectCleanLog() {
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0) << log.Describe();
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << log.Describe();
    }
    // Returns a reference, so writes change the live record. The manager is used without a null
    // check, so a scene must be loaded first.
    PlayerData& Record() { return DataManager::Instance()->ActivePlayerData; }
    // An unset reference fails the test and leaves before the dereference.
    static void Press(const eng::Ref<eng::Button>& b) {
        ASSERT_TRUE(b);
        b->Press();
    }
};

TEST_F(UpgradeContent, TheArmorScreenIsWiredAndItsUpgradeIsWrittenAfterTheFill) {
    Load("Title Screen");
    // Seeded before the screen loads. One piece and 100 money are spent below, leaving 2 and 900.
    Record().MaterialAmount = 3;
    Record().Money = 1000;
    Load("Armor Upgrade");
    ArmorUpgrader* armor = eng::FindObjectOfType<ArmorUpgrader>();
    ASSERT_NE(armor, nullptr);
    // The progress bar is tested before its two images because the chain stops at the first unset
    // reference.
    EXPECT_TRUE(armor->BaseCharacterData && armor->LevelText && armor->HealthText && armor->StrText &&
                armor->DefText && armor->NextExpText && armor->NormalAmountText && armor->RareAmountText &&
                armor->SuperRareAmountText && armor->SelectedNormalText && armor->SelectedRareText &&
                armor->SelectedSuperRareText && armor->CurrentCostText && armor->NormalMinButton &&
                armor->NormalPlusButton && armor->RareMinButton && armor->RarePlusButton && armor->SuperMinButton &&
                armor->SuperPlusButton && armor->ProgressBar && armor->ProgressBar->SliderImage &&
                armor->ProgressBar->PreviewSliderImage);
    EXPECT_EQ(armor->LevelText->text(), "1");
    EXPECT_EQ(armor->NormalAmountText->text(), "3");
    // The shipped curves: level 50 at the cap, and each level costs more experience.
    EXPECT_EQ(armor->DisplayLevel(armor->ExpCap()), 50);
    // The last pair compared is level 49 against 48, so no threshold is asked for level 50.
    for (int level = 1; level < 49; ++level) EXPECT_GT(armor->Threshold(level + 1), armor->Threshold(level)) << level;
    // The step from 48 to 49 must be more than twice the step from 1 to 2. A straight-line curve
    // would pass the loop above but fail here.
    EXPECT_GT(armor->Threshold(49) - armor->Threshold(48), 2 * (armor->Threshold(2) - armor->Threshold(1)));

    Press(armor->NormalPlusButton);
    EXPECT_EQ(armor->SelectedNormalText->text(), "1");
    EXPECT_EQ(armor->CurrentCostText->text(), "100");
    eng::Button* upgrade = eng::GameObject::Find("Upgrade Button")->GetComponent<eng::Button>();
    upgrade->Press();
    // The record is read only after 2.1 seconds of small steps, because the upgrade is written
    // when the bar has finished filling, not on the press.
    RunFor(2.1f, 0.05f);
    EXPECT_EQ(Record().ArmorExp, 100);
    EXPECT_GT(Record().ArmorLevel, 1);
    EXPECT_EQ(Record().Money, 900);
    EXPECT_EQ(Record().MaterialAmount, 2);
    EXPECT_GT(Record().EquipmentStatus.MaxHealth, 0);
    ExpectCleanLog();
}

TEST_F(UpgradeContent, TheRadoroVudScreenFeedsACopyToTheMainThroughItsButtons) {
    Load("Title Screen");
    Record().Money = 1000;
    Record().AddItemToInventory(CollectibleItem{30001, CollectibleType::Familiar, 1, 0}, CollectibleType::Familiar);
    // Both familiars share the id 30001, so only the slot id tells them apart. It is read right
    // after each add, while the new item is still the last in the list.
    const int main = Record().InventorySlotItemList.back()->SlotId;
    Record().AddItemToInventory(CollectibleItem{30001, CollectibleType::Familiar, 1, 0}, CollectibleType::Familiar);
    const int copy = Record().InventorySlotItemList.back()->SlotId;
    Load("Familiar Upgrade");
    FamiliarUpgrader* screen = FamiliarUpgrader::TryGetInstance();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->GridButtons().size(), 2u);
    EXPECT_EQ(screen->MaterialButtonList.size(), 4u);
    EXPECT_EQ(screen->MaterialIconImageList.size(), 4u);
    EXPECT_EQ(screen->MainFamiliarDescText->text(), "Nothing Selected");

    ASSERT_NE(screen->GridButton(main), nullptr);
    ASSERT_NE(screen->GridButton(copy), nullptr);
    // The order of presses decides the roles: the first familiar pressed becomes the main one, the
    // second its material.
    screen->GridButton(main)->GetComponent<eng::Button>()->Press();
    EXPECT_FALSE(screen->MainFamiliarNameText->text().empty());
    EXPECT_EQ(screen->CostAmountText->text(), "500");
    screen->GridButton(copy)->GetComponent<eng::Button>()->Press();
    EXPECT_EQ(screen->MaterialAmountText->text(), "1 / 1");
    eng::GameObject::Find("Upgrade Button")->GetComponent<eng::Button>()->Press();
    // The main is looked up again by slot after the upgrade. It rises from level 1 to 2, the copy
    // leaves the inventory, and 1000 less the cost of 500 leaves 500.
    EXPECT_EQ(Record().GetItemBySlotId(main)->Level, 2);
    EXPECT_FALSE(Record().HasItemAtSlotId(copy));
    EXPECT_EQ(Record().Money, 500);
    RunFor(0.5f, 0.05f);
    ExpectCleanLog();
}

TEST_F(UpgradeContent, TheBattleHudDrawsFromTheStagesSectorsOnceTheBattleIsReady) {
    Load("Title Screen");
    Load("Scene 03");
    SlotGroup* reel = eng::FindObjectOfType<SlotGroup>();
    ASSERT_NE(reel, nullptr);
    ASSERT_EQ(reel->SlotSectors.size(), 7u);
    for (const SlotSector& sector : reel->SlotSectors) {
        SCOPED_TRACE(sector.Id);
        // Asserted rather than expected, since the lines below index the first call.
        ASSERT_EQ(sector.ChoosenCallback.GetPersistentEventCount(), 1);
        EXPECT_TRUE(sector.ChoosenCallback.persistentCalls[0].target);
        EXPECT_TRUE(sector.SectorSprite);
        // Only this method is checked for an argument. The argument is a variant: get_if gives
        // null when it holds something other than an object pointer, and the pointer it does hold
        // must be set as well.
        if (sector.ChoosenCallback.persistentCalls[0].method == "GiveStatusEffect") {
            const auto* status = std::get_if<eng::Object*>(&sector.ChoosenCallback.persistentCalls[0].argument);
            ASSERT_NE(status, nullptr);
            EXPECT_NE(*status, nullptr);
        }
    }
    LevelManager* level = LevelManager::TryGetInstance();
    ASSERT_NE(level, nullptr);
    // Gives the battle up to 20 seconds to become ready, then one more frame before the reel is
    // read.
    ASSERT_TRUE(RunUntil([&] { return level->BattleReady; }, 20.0f));
    Step();
    EXPECT_EQ(reel->SlotCount(), 10);
    // One weight for each of the seven sectors, 580 together.
    EXPECT_EQ(reel->SumChance(), 100 + 120 + 40 + 60 + 100 + 80 + 80);  // Forest Path's weights
    EXPECT_FALSE(reel->SelectedSectorIndex().empty());
    EXPECT_TRUE(reel->InSlotEffect());
}

}  // namespace
}  // namespace game::testing
