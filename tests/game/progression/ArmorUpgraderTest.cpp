/*
 * Runs the armor upgrade screen over straight growth curves, so that each level, stat, price and
 * bar position can be worked out by hand. A test stores experience, materials and gold in the
 * record, places the screen, selects materials and presses Upgrade, then lets the bar fill for two
 * seconds before it reads the record again. The order matters: the screen is wired while inactive
 * and shows what the record holds when it opens, and the record changes only when the fill ends.
 * Screen texts may therefore be ahead of the record while a selection is previewed or a fill is
 * running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/platform/Localization.h"
#include "game/audio_ui/ProgressBarWithPreview.h"
#include "game/progression/ArmorUpgrader.h"
#include "game/story/QuestGiver.h"
#include "game/story/QuestManager.h"
#include "tests/game/progression/EquipmentScreenFixture.h"
#include "tests/game/story/QuestDefinitions.h"

namespace game::testing {
namespace {

// A straight line through (0, from) and (1, to).
eng::AnimationCurve Line(float from, float to) {
    // Both tangents equal the slope over the unit interval, which makes the cubic between the keys
    // an exact straight line.
    eng::AnimationCurve c;
    c.AddKey(eng::Keyframe(0.0f, from, to - from, to - from));
    c.AddKey(eng::Keyframe(1.0f, to, to - from, to - from));
    return c;
}

// The armor screen over linear curves. With MaxLevel 50 and MaxExp 1000, level L ends at
// T(L) = 20 L experience; health is 200 L, strength 2 L and defense 4 L (the strength and
// defense lines start half a point up, so the floor never meets a rounding edge).
class ArmorUpgraderTest : public EquipmentScreenFixture {
protected:
    // The half point keeps a floor away from whole numbers: strength at level 4 is 8.5 and defense
    // 16.5 before rounding down, so a tiny float error cannot turn 8 into 7. The 1000 gold pays
    // for ten units at the lowest price.
    ArmorUpgraderTest() {
        data->ArmorExpGrowth = Line(0.0f, 1.0f);
        data->HPGrowth = Line(0.0f, 1.0f);
        data->StrGrowth = Line(0.005f, 1.005f);
        data->DefGrowth = Line(0.005f, 2.005f);
        Record().Money = 1000;
    }

    eng::Text* Label(eng::GameObject& parent, const std::string& name) {
        return Child(parent, name)->AddComponent<eng::Text>();
    }
    eng::Button* Btn(eng::GameObject& parent, const std::string& name) {
        return Child(parent, name)->AddComponent<eng::Button>();
    }

    // Builds the whole screen and then opens it. The author callback runs after the default wiring
    // and before activation, so it can change tuning values such as MaxExp in time for the
    // opening. Anything the screen should show when it opens has to be stored in the record before
    // this call.
    template <class F>
    ArmorUpgrader* Place(F author) {
        screenObject = MakeObject("Armor Upgrade");
        // Inactive until every field is set, so the component does not start with missing texts or
        // buttons.
        screenObject->SetActive(false);
        ArmorUpgrader* a = screenObject->AddComponent<ArmorUpgrader>();
        eng::GameObject& s = *screenObject;
        a->LevelText = Label(s, "Level");
        a->HealthText = Label(s, "Health");
        a->StrText = Label(s, "Strength");
        a->DefText = Label(s, "Defense");
        a->NextExpText = Label(s, "Next Exp");
        a->NormalAmountText = Label(s, "Normal Owned");
        a->RareAmountText = Label(s, "Rare Owned");
        a->SuperRareAmountText = Label(s, "Super Owned");
        a->SelectedNormalText = Label(s, "Normal Selected");
        a->SelectedRareText = Label(s, "Rare Selected");
        a->SelectedSuperRareText = Label(s, "Super Selected");
        a->CurrentCostText = Label(s, "Cost");
        a->NormalMinButton = Btn(s, "Normal -");
        a->NormalPlusButton = Btn(s, "Normal +");
        a->RareMinButton = Btn(s, "Rare -");
        a->RarePlusButton = Btn(s, "Rare +");
        a->SuperMinButton = Btn(s, "Super -");
        a->SuperPlusButton = Btn(s, "Super +");
        eng::GameObject* bar = Child(s, "Progress Bar");
        ProgressBarWithPreview* progress = bar->AddComponent<ProgressBarWithPreview>();
        progress->SliderImage = Img(*bar, "Fill");
        progress->PreviewSliderImage = Img(*bar, "Preview");
        a->ProgressBar = progress;
        // The two colors differ, so a test can tell a previewed value from a stored one by the
        // text color alone.
        a->NormalFontColor = eng::Color(1, 1, 1, 1);
        a->PreviewFontColor = eng::Color(0, 1, 0, 1);
        author(*a);
        screenObject->SetActive(true);
        upgrader = a;
        return a;
    }
    ArmorUpgrader* Place() {
        return Place([](ArmorUpgrader&) {});
    }

    // The stored armor: experience e at the level its display shows.
    void Store(int exp, int level) {
        // The two values are written independently, so a test may store a level that does not
        // match the experience.
        Record().ArmorExp = exp;
        Record().ArmorLevel = level;
    }
    // Reads through upgrader, so Place() has to come first.
    float MainFill() const { return upgrader->ProgressBar->SliderImage->fillAmount(); }
    float PreviewFill() const { return upgrader->ProgressBar->PreviewSliderImage->fillAmount(); }

    eng::GameObject* screenObject = nullptr;
    ArmorUpgrader* upgrader = nullptr;
};

// The curve level comes out as experience / 20 rounded up: 10 gives 1, 20 gives 1 and 30 gives 2.
// The display level differs from it at 0 and on a threshold, where it is one higher: 140 is curve
// level 7 but shows 8. The cap is T(49) = 980, the point at which level 50 shows, and not the full
// 1000.
TEST_F(ArmorUpgraderTest, ThresholdsDisplayLevelsAndLowerBoundsFollowTheCurve) {
    ArmorUpgrader* a = Place();
    EXPECT_EQ(a->Threshold(1), 20);
    EXPECT_EQ(a->Threshold(7), 140);
    EXPECT_EQ(a->Threshold(49), 980);
    EXPECT_EQ(a->ExpCap(), 980);
    struct Case {
        int exp, curveLevel, display;
    };
    // Experience exactly on a threshold already shows the next level.
    for (const Case& c : {Case{0, 0, 1}, Case{10, 1, 1}, Case{20, 1, 2}, Case{30, 2, 2}, Case{140, 7, 8},
                          Case{150, 8, 8}, Case{980, 49, 50}, Case{1000, 50, 50}}) {
        SCOPED_TRACE(c.exp);
        EXPECT_EQ(a->CurveLevel(c.exp), c.curveLevel);
        EXPECT_EQ(a->DisplayLevel(c.exp), c.display);
    }
    // A level starts where the one before it ends, so level 8 starts at T(7) = 140; level 1 has
    // none before it and starts at 0.
    EXPECT_EQ(a->LowerBound(1), 0);
    EXPECT_EQ(a->LowerBound(2), 20);
    EXPECT_EQ(a->LowerBound(8), 140);
    EXPECT_EQ(a->ArmorHealth(4), 800);
    EXPECT_EQ(a->ArmorStrength(4), 8);
    EXPECT_EQ(a->ArmorDefense(4), 16);
}

// The price is 100 plus 50 for each full ten curve levels. 380 experience is curve level 19 and
// costs 150; 381 rounds up to level 20 and costs 200.
TEST_F(ArmorUpgraderTest, ThePricePerUnitStepsEveryTenCurveLevelsWhateverTheTier) {
    struct Case {
        int exp, price;
    };
    // Curve level 9 (180), 10 (181 .. 200), 19, 20, 49 and 50.
    for (const Case& c : {Case{0, 100}, Case{180, 100}, Case{181, 150}, Case{380, 150}, Case{381, 200},
                          Case{980, 300}, Case{1000, 350}}) {
        SCOPED_TRACE(c.exp);
        // The stored level is 1 in every case, so the prices can only follow from the experience.
        Store(c.exp, 1);
        ArmorUpgrader* a = Place();
        EXPECT_EQ(a->CalculateNormalCost(3), 3 * c.price);
        EXPECT_EQ(a->CalculateRareCost(3), 3 * c.price);
        EXPECT_EQ(a->CalculateSuperRareCost(3), 3 * c.price);
        // Closes this case's screen before the next one is placed, so that one screen is open at a
        // time.
        screenObject->SetActive(false);
    }
}

// 140 is the lower bound of level 8, so the fill is (140 - 140) / (160 - 140) = 0. Treating it as
// the end of level 7 would show a full bar instead.
TEST_F(ArmorUpgraderTest, StoredExperienceOnAThresholdShowsTheNextLevelWithAnEmptyBar) {
    Store(140, 8);
    Place();
    Step();
    EXPECT_FLOAT_EQ(MainFill(), 0.0f);
    EXPECT_EQ(upgrader->LevelText->text(), "8");
    EXPECT_EQ(upgrader->NextExpText->text(), "20");  // counted to T(8) = 160
}

TEST_F(ArmorUpgraderTest, OpeningShowsTheStoredArmorAndOwnedMaterials) {
    Store(150, 8);
    Record().MaterialAmount = 4;
    Record().MaterialRareAmount = 0;
    Record().MaterialSuperRareAmount = 2;
    Place();
    Step();
    EXPECT_EQ(upgrader->LevelText->text(), "8");
    EXPECT_EQ(upgrader->HealthText->text(), "1600");
    EXPECT_EQ(upgrader->StrText->text(), "16");
    EXPECT_EQ(upgrader->DefText->text(), "32");
    EXPECT_EQ(upgrader->NextExpText->text(), "10");  // T(8) = 160
    EXPECT_FLOAT_EQ(MainFill(), 0.5f);               // 150 - 140 of 160 - 140
    EXPECT_EQ(upgrader->NormalAmountText->text(), "4");
    EXPECT_EQ(upgrader->SuperRareAmountText->text(), "2");
    // Minus is off because nothing is selected yet; plus depends on the owned units, so it is on
    // for 4 normal ones and off for 0 rare ones.
    EXPECT_FALSE(upgrader->NormalMinButton->interactable());
    EXPECT_TRUE(upgrader->NormalPlusButton->interactable());
    EXPECT_FALSE(upgrader->RarePlusButton->interactable());
}

// The preview changes only the texts, colors, buttons and bar. From 100 experience the next
// threshold is T(6) = 120, hence 20 to go.
TEST_F(ArmorUpgraderTest, ASelectionPreviewsLevelStatsAndCost) {
    Store(0, 1);
    Record().MaterialAmount = 2;
    Place();
    upgrader->UpdateNormalAmount(1);
    // 100 experience: curve level 5 on a threshold, so level 6 shows; 100 gold at level 0.
    EXPECT_EQ(upgrader->LevelText->text(), "6");
    EXPECT_EQ(upgrader->LevelText->color(), upgrader->PreviewFontColor);
    EXPECT_EQ(upgrader->HealthText->text(), "1200");
    EXPECT_EQ(upgrader->HealthText->color(), upgrader->PreviewFontColor);
    EXPECT_EQ(upgrader->CurrentCostText->text(), "100");
    EXPECT_EQ(upgrader->NextExpText->text(), "20");
    // The main fill is hidden while level 6 is previewed, and it is back once the selection is
    // empty.
    EXPECT_FALSE(upgrader->ProgressBar->SliderImage->enabled());
    EXPECT_TRUE(upgrader->NormalMinButton->interactable());
    EXPECT_TRUE(upgrader->NormalPlusButton->interactable());
    // The second unit uses up both owned ones, so plus switches off. Each unit is priced at the
    // stored experience and not at the previewed one, which gives 2 * 100.
    upgrader->UpdateNormalAmount(1);
    EXPECT_FALSE(upgrader->NormalPlusButton->interactable());
    EXPECT_EQ(upgrader->Cost(), 200);
    // Minus steps never take the selection, cost or experience below zero.
    upgrader->UpdateNormalAmount(-5);
    EXPECT_EQ(upgrader->SelectedNormalAmount(), 0);
    EXPECT_EQ(upgrader->Cost(), 0);
    EXPECT_EQ(upgrader->ExpEarned(), 0);
    EXPECT_EQ(upgrader->LevelText->text(), "1");
    EXPECT_EQ(upgrader->LevelText->color(), upgrader->NormalFontColor);
    EXPECT_TRUE(upgrader->ProgressBar->SliderImage->enabled());
}

// Cost and gain are worked out anew from the selected amounts. After the clamp only the rare unit
// is left: 1 * 100 gold and 200 experience.
TEST_F(ArmorUpgraderTest, CostAndExperienceFollowTheSelectionsNotRunningSums) {
    Store(0, 1);
    Record().MaterialAmount = 3;
    Record().MaterialRareAmount = 3;
    Place();
    upgrader->UpdateNormalAmount(2);
    upgrader->UpdateRareAmount(1);
    upgrader->UpdateNormalAmount(-5);  // clamped at 0: a running sum would subtract 500
    EXPECT_EQ(upgrader->SelectedNormalAmount(), 0);
    EXPECT_EQ(upgrader->Cost(), 100);
    EXPECT_EQ(upgrader->ExpEarned(), 200);
    upgrader->ClearSelection();
    EXPECT_EQ(upgrader->Cost(), 0);
    EXPECT_EQ(upgrader->ExpEarned(), 0);
    EXPECT_EQ(upgrader->SelectedRareAmount(), 0);
}

// The amount is the smaller of the owned units and the units needed to reach the cap, rounded up.
// The first case would need ceil(9.8) = 10 but owns 4, and at 980 there is nothing left to gain,
// so 0 are taken although 5 are owned.
TEST_F(ArmorUpgraderTest, MaxSelectsWhatTheCapCanUseAtMostTheOwnedUnits) {
    struct Case {
        int storedExp, owned, perUnit, selected;
    };
    // 980 to the cap from 0 with 4 units of 100: all 4. 250 to the cap (730 stored) with
    // 10 units of 100: ceil(2.5) = 3.
    for (const Case& c : {Case{0, 4, 100, 4}, Case{730, 10, 100, 3}, Case{980, 5, 100, 0}}) {
        SCOPED_TRACE(c.storedExp);
        Store(c.storedExp, 1);
        Record().MaterialAmount = c.owned;
        // The experience per unit is set through the callback, so it is in place before the screen
        // opens.
        Place([&](ArmorUpgrader& a) { a.NormalExpEarned = c.perUnit; });
        upgrader->MaxNormalAmount();
        EXPECT_EQ(upgrader->SelectedNormalAmount(), c.selected);
        screenObject->SetActive(false);
    }
}

// 730 + 200 leaves 50 to the cap, and ceil(50 / 100) = 1. Without counting the rare unit the
// result would be 3.
TEST_F(ArmorUpgraderTest, MaxCountsTheOtherTiersAlreadySelected) {
    Store(730, 1);
    Record().MaterialAmount = 10;
    Record().MaterialRareAmount = 1;
    Place();
    upgrader->UpdateRareAmount(1);  // 200 of the 250 to the cap
    upgrader->MaxNormalAmount();
    EXPECT_EQ(upgrader->SelectedNormalAmount(), 1);
}

// Follows one fill through its levels and checks the moment of the commit from both sides. The
// third part, 50 points inside level 4, takes the last 0.5 s, so the parts add up to 2 s.
TEST_F(ArmorUpgraderTest, AnUpgradeFillsLevelByLevelAndCommitsAfterTwoSeconds) {
    // MaxExp 5000: level L ends at 100 L. From 150 (level 2) one rare unit passes levels 2
    // and 3 and ends at 350, inside level 4.
    Store(150, 2);
    Record().MaterialRareAmount = 3;
    // Only the experience scale changes; the stats depend on the level alone, so level 4 still has
    // 200 * 4 = 800 health.
    Place([](ArmorUpgrader& a) { a.MaxExp = 5000; });
    upgrader->UpdateRareAmount(1);
    int started = 0, finished = 0;
    upgrader->OnUpgradeStart.AddListener([&] { ++started; });
    upgrader->OnUpgradeFinish.AddListener([&] { ++finished; });
    upgrader->Upgrade();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(upgrader->IsUpgrading());
    // k = 2 s / 200: level 2 takes its 50 points in 0.5 s, level 3 its 100 in 1 s.
    RunFor(0.25f, 0.05f);
    EXPECT_EQ(upgrader->LevelText->text(), "2");
    EXPECT_NEAR(MainFill(), 0.75f, 1e-4f);  // halfway from 50 to 100 of 100
    // At 0.55 s level 2 is full and level 3 has begun; texts follow the level being filled, not
    // the final one.
    RunFor(0.3f, 0.05f);
    EXPECT_EQ(upgrader->LevelText->text(), "3");
    EXPECT_EQ(upgrader->HealthText->text(), "600");
    RunFor(1.0f, 0.05f);
    EXPECT_EQ(upgrader->LevelText->text(), "4");
    EXPECT_EQ(Record().ArmorExp, 150);  // nothing written before the fill ends
    RunFor(0.4f, 0.05f);                // 1.95 s
    EXPECT_EQ(Record().ArmorLevel, 2);
    EXPECT_EQ(finished, 0);
    RunFor(0.05f, 0.05f);  // 2 s
    EXPECT_EQ(finished, 1);
    // The commit writes everything together: experience, level, gold, material and stats. 150
    // experience of 5000 is curve level 2, so the unit costs 100 and 900 gold remain.
    EXPECT_EQ(Record().ArmorExp, 350);
    EXPECT_EQ(Record().ArmorLevel, 4);
    EXPECT_EQ(Record().Money, 900);
    EXPECT_EQ(Record().MaterialRareAmount, 2);
    EXPECT_EQ(Record().EquipmentStatus.MaxHealth, 800);
    EXPECT_EQ(Record().EquipmentStatus.Strength, 8);
    EXPECT_EQ(Record().EquipmentStatus.Defense, 16);
    // The screen is ready for another press in the same frame, with the selection emptied and the
    // owned amounts read again.
    EXPECT_FALSE(upgrader->IsUpgrading());
    EXPECT_EQ(upgrader->SelectedRareAmount(), 0);
    EXPECT_EQ(upgrader->RareAmountText->text(), "2");
    RunFor(0.5f, 0.05f);
    EXPECT_FLOAT_EQ(MainFill(), 0.5f);  // 350 of level 4's 300 .. 400
    EXPECT_EQ(upgrader->NextExpText->text(), "50");
}

// 900 + 600 would be 1500, but the result is held at 980. The cost is not reduced for the part
// that is lost: both units are used and paid for.
TEST_F(ArmorUpgraderTest, ASelectionPastTheCapReachesLevelFiftyAndStillPaysForEveryUnit) {
    Store(900, 46);
    Record().MaterialSuperRareAmount = 2;
    Record().Money = 5000;
    Place();
    upgrader->UpdateSuperAmount(2);  // 600 experience; only 80 fit under the cap
    EXPECT_EQ(upgrader->LevelText->text(), "50");
    EXPECT_EQ(upgrader->NextExpText->text(), "MAX");
    upgrader->Upgrade();
    RunFor(2.0f, 0.05f);
    EXPECT_EQ(Record().ArmorExp, 980);
    EXPECT_EQ(Record().ArmorLevel, 50);
    EXPECT_EQ(Record().Money, 5000 - 2 * 300);  // curve level 45 prices 300 a unit
    EXPECT_EQ(Record().MaterialSuperRareAmount, 0);
    EXPECT_EQ(Record().EquipmentStatus.MaxHealth, 10000);
    EXPECT_EQ(upgrader->NextExpText->text(), "MAX");
    // At level 50 nothing more happens.
    Record().MaterialSuperRareAmount = 1;
    // The material can still be selected at level 50, but pressing Upgrade starts no fill.
    upgrader->UpdateSuperAmount(1);
    upgrader->Upgrade();
    EXPECT_FALSE(upgrader->IsUpgrading());
}

// The values to commit are taken when Upgrade is pressed, so later changes to the selection do not
// reach the running fill. One unit gives 100 experience, which is level 6 with 1200 health and 24
// defense.
TEST_F(ArmorUpgraderTest, ASecondPressWhileFillingIsRefusedAndTheCommitKeepsThePressedValues) {
    Store(0, 1);
    Record().MaterialAmount = 2;
    Place();
    upgrader->UpdateNormalAmount(1);
    upgrader->Upgrade();
    upgrader->ClearSelection();  // the selection is dropped while the bar fills
    // A valid selection is made again, so the second press is refused because of the running fill
    // and not because nothing is selected.
    upgrader->UpdateNormalAmount(1);
    upgrader->Upgrade();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "ArmorUpgrader on 'Armor Upgrade': an upgrade is still filling; press again once it "
                             "has finished"));
    upgrader->ClearSelection();
    RunFor(2.0f, 0.05f);
    EXPECT_EQ(Record().ArmorExp, 100);
    EXPECT_EQ(Record().ArmorLevel, 6);
    EXPECT_EQ(Record().Money, 900);
    EXPECT_EQ(Record().MaterialAmount, 1);
    EXPECT_EQ(Record().EquipmentStatus.MaxHealth, 1200);
    EXPECT_EQ(Record().EquipmentStatus.Defense, 24);
}

// Two units cost 200 and the record holds 150. The texts are looked up at each press, so the
// second window appears in the language set in between.
TEST_F(ArmorUpgraderTest, NotEnoughGoldOnlyTellsSoInTheCurrentLanguage) {
    Store(0, 1);
    Record().MaterialAmount = 2;
    Record().Money = 150;
    Place();
    upgrader->UpdateNormalAmount(2);
    upgrader->Upgrade();
    ASSERT_NE(TopWindow(), nullptr);
    EXPECT_EQ(TopWindow()->TitleText->text(), "Insufficient Gold");
    EXPECT_EQ(TopWindow()->DescText->text(), "You don't have enough Gold to upgrade.");
    eng::Localization::SetLanguage("Indonesian");
    upgrader->Upgrade();
    EXPECT_EQ(TopWindow()->TitleText->text(), "Gold Tidak Cukup");
    EXPECT_EQ(TopWindow()->DescText->text(), "Kamu tidak memiliki Gold yang cukup untuk <I>upgrade</I>.");
    // The language is set through a static call and not through the fixture's screen, so it is put
    // back before the test goes on.
    eng::Localization::SetLanguage("English");
    EXPECT_FALSE(upgrader->IsUpgrading());
    // Longer than the two seconds of a fill, so a commit that was wrongly under way would show in
    // the record.
    RunFor(2.5f, 0.05f);
    EXPECT_EQ(Record().Money, 150);
    EXPECT_EQ(Record().ArmorExp, 0);
    EXPECT_EQ(Record().MaterialAmount, 2);
}

// The gain is cut to 980 - 980 = 0 and the press ends before the start event. The stored level
// stays 49 although 980 experience would show 50, and no gold is taken.
TEST_F(ArmorUpgraderTest, AGainTheCapLeavesNothingOfDoesNothing) {
    // A stored experience at the cap below level 50 (an old save): the gain is 0.
    Store(980, 49);
    Record().MaterialAmount = 1;
    Place();
    int started = 0;
    upgrader->OnUpgradeStart.AddListener([&] { ++started; });
    upgrader->UpdateNormalAmount(1);
    upgrader->Upgrade();
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(upgrader->IsUpgrading());
    RunFor(2.5f, 0.05f);
    EXPECT_EQ(Record().Money, 1000);
    EXPECT_EQ(Record().ArmorLevel, 49);
}

// Ties the upgrade to the achievement: the report goes out with the commit and carries the level
// from before the upgrade, which the milestone compares with its own value of 3.
TEST_F(ArmorUpgraderTest, TheQuestReportsGoOutAtTheCommitWithTheLevelBeforeTheUpgrade) {
    QuestManager* quests = QuestManager::Instance();
    QuestDefinitions defs;
    // The quest gets a progress entry in the record before the achievement is placed.
    Record().AddNewQuestProgress("Armor Milestone", 100);
    QuestData& milestone = defs.Make("Armor Milestone", "Upgrade Equipment Milestone", 5, 3);
    auto quest = QuestDefinitions::PlaceAchievement(*quests, milestone);
    Record().MaterialAmount = 5;
    Record().Money = 5000;

    // From level 2 to 6: a report with the level after would reach the milestone of 3.
    Store(30, 2);
    Place();
    upgrader->UpdateNormalAmount(1);
    upgrader->Upgrade();
    RunFor(2.0f, 0.05f);
    // 30 + 100 = 130 lies between T(6) = 120 and T(7) = 140, which is level 7. The report carried
    // level 2, below the milestone, so the count stays at 0.
    EXPECT_EQ(Record().ArmorLevel, 7);
    EXPECT_EQ(quest->Goal.CurrentAmount, 0);

    // From level 7 the report counts, and only once the upgrade is written.
    upgrader->UpdateNormalAmount(1);
    // The stored level is now 7, so this report is high enough. At 1.95 s the fill is still
    // running and the count has not moved; the last 0.05 s brings the commit and the report
    // together.
    upgrader->Upgrade();
    RunFor(1.95f, 0.05f);
    EXPECT_EQ(quest->Goal.CurrentAmount, 0);
    RunFor(0.05f, 0.05f);
    EXPECT_EQ(quest->Goal.CurrentAmount, 1);
}

}  // namespace
}  // namespace game::testing
