/*
 * Checks two small stage helpers: a counter that keeps hits and kills apart, and status bars that
 * turn a value and its maximum into a share of the bar. Health glides to its new share over
 * several frames, while energy and dash jump there at once, so frames are run for the health bar
 * only.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/stages/ComboCounter.h"
#include "game/stages/StatusUIController.h"
#include "tests/game/GameFixture.h"

namespace game::testing {
namespace {

using BattleServicesTest = GameFixture;

TEST_F(BattleServicesTest, TheComboCountsStepsAndKills) {
    auto* combo = MakeObject("Combo")->AddComponent<ComboCounter>();
    combo->AddComboCounter();
    combo->AddComboCounter();
    combo->AddKillCounter();
    EXPECT_EQ(combo->CurrentCombo(), 2);
    EXPECT_EQ(combo->KillCounter(), 1);
}

TEST_F(BattleServicesTest, BarsShowTheirShareAndIgnoreAMissingMaximum) {
    auto* bars = MakeObject("Bars")->AddComponent<StatusUIController>();
    auto* hp = MakeObject("HP")->AddComponent<eng::Slider>();
    auto* energy = MakeObject("Energy")->AddComponent<eng::Slider>();
    auto* dash = MakeObject("Dash")->AddComponent<eng::Image>();
    bars->HPBarSlider = hp;
    bars->EnergyBarSlider = energy;
    bars->DashPointSlider = dash;
    hp->SetValue(1.0f);
    bars->UpdateHP(50, 200);
    RunFor(0.2f, 0.05f);
    EXPECT_NEAR(hp->value(), 0.625f, 1e-5f);  // halfway from 1 to 0.25 over 0.4 s
    RunFor(0.25f, 0.05f);
    EXPECT_FLOAT_EQ(hp->value(), 0.25f);
    // A maximum of 0 gives no share, so the bar keeps 0.25 even after time for a whole glide.
    bars->UpdateHP(10, 0);
    RunFor(0.5f, 0.05f);
    EXPECT_FLOAT_EQ(hp->value(), 0.25f);
    // 150 of 100 would be 1.5, and the bar stops at 1.
    bars->UpdateEnergy(150, 100);
    EXPECT_FLOAT_EQ(energy->value(), 1.0f);
    bars->UpdateDashPoint(1.0f, 4.0f);
    EXPECT_FLOAT_EQ(dash->fillAmount(), 0.25f);
    bars->UpdateDashPoint(3.0f, 0.0f);
    EXPECT_FLOAT_EQ(dash->fillAmount(), 0.25f);
}

}  // namespace
}  // namespace game::testing
