/*
 * Follows hits and kills from the counter to the number on screen, with the time limits that hold
 * a chain together. One fixture joins a counter to a display that records what it is handed, so a
 * test can compare the values passed on with the text shown. The other leaves the counter out and
 * drives a display directly to watch its flash fill up. Chains, kill bursts and display refreshes
 * each run on their own time, so the results depend on the frames run between the calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/stages/ComboCounter.h"
#include "game/stages/ComboUI.h"
#include "game/stages/LevelManager.h"
#include "tests/game/GameFixture.h"
#include "tests/game/StateOnlyLevel.h"

namespace game::testing {
namespace {

// Remembers every value the counter hands to the display.
class RecordingComboUI : public ComboUI {
public:
    // Records first and then passes the call on, so the label still behaves as usual and values
    // too small to be shown are seen as well.
    void UpdateCombo(int combo, int oldCombo) override {
        shown.push_back(combo);
        ComboUI::UpdateCombo(combo, oldCombo);
    }
    std::vector<int> shown;
};

class ComboCounterTest : public GameFixture {
protected:
    static constexpr float kDt = 0.05f;

    ComboCounterTest() {
        level = MakeStateOnlyLevel(log);
        eng::GameObject* label = MakeObject("Combo Number");
        // Inactive until the text, the caption and the duration are set, so the display starts up
        // with all of them in place.
        label->SetActive(false);
        label->AddComponent<eng::Text>()->SetFontSize(40);
        display = label->AddComponent<RecordingComboUI>();
        display->ChainTMP = MakeObject("Caption")->AddComponent<eng::Text>();
        display->ChangingDurationPerCombo = 0.2f;
        label->SetActive(true);
        counter = MakeObject("Combo Counter")->AddComponent<ComboCounter>();
        counter->ComboUserInterface = display;
    }

    LevelManager* level = nullptr;
    RecordingComboUI* display = nullptr;
    ComboCounter* counter = nullptr;
};

TEST_F(ComboCounterTest, HitsInsideTheWindowKeepOneChainAndAGapOfTwoSecondsEndsIt) {
    for (int hit = 0; hit < 3; ++hit) {
        counter->AddComboCounter();
        // 1.5 s is inside the two-second window and each hit opens it afresh, so the chain lasts
        // through 4.5 s in all.
        RunFor(1.5f, kDt);
    }
    EXPECT_EQ(counter->CurrentCombo(), 3);
    EXPECT_EQ(display->ComboCountText()->text(), "3");
    EXPECT_EQ(display->ChainTMP->text(), "Chain!");
    RunFor(0.55f, kDt);  // 2 s since the last hit
    EXPECT_EQ(counter->CurrentCombo(), 0);
    EXPECT_EQ(counter->HighestCombo(), 3);
    EXPECT_EQ(display->ComboCountText()->text(), "");
    EXPECT_EQ(display->ChainTMP->text(), "");
    EXPECT_FALSE(display->IsShowing());
}

TEST_F(ComboCounterTest, AChainOfOneIsCountedButNotShown) {
    counter->AddComboCounter();
    RunFor(1.0f, kDt);
    EXPECT_EQ(counter->HighestCombo(), 1);
    EXPECT_EQ(display->shown, std::vector<int>{1});  // handed over, and below MinComboToShow
    EXPECT_EQ(display->ComboCountText()->text(), "");
}

TEST_F(ComboCounterTest, TheDisplayChangesAtMostEveryFifthOfASecond) {
    for (int hit = 0; hit < 5; ++hit) {
        counter->AddComboCounter();
        Step(0.02f);
    }
    EXPECT_TRUE(display->shown.empty());  // 0.1 s: too soon for the first refresh
    RunFor(0.25f, kDt);  // the refresh comes on the first frame past 0.2 s
    // A single entry: the hits between two refreshes are merged, and 1 to 4 are never handed over.
    EXPECT_EQ(display->shown, std::vector<int>{5});
    EXPECT_EQ(display->ComboCountText()->text(), "5");
}

TEST_F(ComboCounterTest, KillsWithinABurstCountTogetherAndALaterKillOpensANewOne) {
    counter->AddKillCounter();
    Step(kDt);
    counter->AddKillCounter();
    Step(kDt);
    counter->AddKillCounter();
    RunFor(0.5f, kDt);
    EXPECT_EQ(counter->HighestKillNumber(), 3);
    // Makes a full second since the third kill, so the next one falls outside that burst.
    RunFor(0.5f, kDt);
    counter->AddKillCounter();
    RunFor(0.5f, kDt);
    // The second burst has closed with one kill: the running count is back at 0, and the record of
    // 3 stays.
    EXPECT_EQ(counter->KillCounter(), 0);
    EXPECT_EQ(counter->HighestKillNumber(), 3);
}

TEST_F(ComboCounterTest, AnUltimateFreezesTheChainsTime) {
    counter->AddComboCounter();
    RunFor(1.0f, kDt);
    const float left = counter->ComboTimer();
    EXPECT_NEAR(left, 1.0f, 1e-4f);
    level->LockUltimate = true;
    // Five seconds are far more than the 1 s left, so the chain survives only because its timer
    // stands still under the lock.
    RunFor(5.0f, kDt);
    EXPECT_FLOAT_EQ(counter->ComboTimer(), left);
    EXPECT_EQ(counter->CurrentCombo(), 1);
    level->LockUltimate = false;
    RunFor(1.05f, kDt);
    EXPECT_EQ(counter->CurrentCombo(), 0);
}

TEST_F(ComboCounterTest, ACounterWithoutADisplayStillCounts) {
    // Counting and timing must not depend on the display: the chain still reaches 2 and still ends
    // after its two seconds.
    counter->ComboUserInterface = nullptr;
    counter->AddComboCounter();
    counter->AddComboCounter();
    RunFor(2.5f, kDt);
    EXPECT_EQ(counter->HighestCombo(), 2);
    EXPECT_EQ(counter->CurrentCombo(), 0);
}

class ComboFlashTest : public GameFixture {
protected:
    ComboFlashTest() {
        eng::GameObject* holder = MakeObject("Flash Holder");
        eng::GameObject* flashObject = MakeObject("Flash");
        flashObject->transform().SetParent(&holder->transform());
        flash = flashObject->AddComponent<eng::Image>();
        flash->SetFillAmount(0.0f);
        eng::GameObject* label = MakeObject("Combo Number");
        label->SetActive(false);
        label->AddComponent<eng::Text>();
        display = label->AddComponent<ComboUI>();
        // With a single flash in the list, a draw can only pick this one.
        display->ComboEffectList.emplace_back(flash);
        // The fill goes from 0 to 1 in 0.4 s, hence 0.5 after 0.2 s and 0.75 after 0.3 s.
        display->ChangingDurationPerCombo = 0.4f;
        label->SetActive(true);
    }
    eng::Image* flash = nullptr;
    ComboUI* display = nullptr;
};

TEST_F(ComboFlashTest, TheFirstFlashRunsAndTheSameFlashAgainKeepsRunning) {
    display->UpdateCombo(2, 0);  // no flash before this one
    EXPECT_EQ(display->CurrentComboEffectIndex(), 0);
    RunFor(0.2f, 0.05f);
    EXPECT_NEAR(flash->fillAmount(), 0.5f, 1e-4f);
    display->ShowComboEffect();  // the only flash is drawn again while shown
    EXPECT_NEAR(flash->fillAmount(), 0.5f, 1e-4f);
    RunFor(0.1f, 0.05f);
    EXPECT_NEAR(flash->fillAmount(), 0.75f, 1e-4f);
    // The reset empties the flash and stops it as well; the frames after it show that nothing goes
    // on filling.
    display->ResetCombo();
    EXPECT_FLOAT_EQ(flash->fillAmount(), 0.0f);
    RunFor(0.2f, 0.05f);
    EXPECT_FLOAT_EQ(flash->fillAmount(), 0.0f);
}

}  // namespace
}  // namespace game::testing
