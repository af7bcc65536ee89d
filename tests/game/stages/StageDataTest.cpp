/*
 * Checks the stage asset on its own: defaults, dialogue lookups by story step, the boss-round
 * test, the objective thresholds and the printed objective lines. The tests build a StageData by
 * value, set the fields they need and call its const-style queries, with no level running.
 * StageObjectiveData repeats the same four threshold tests, so one table drives both types. The
 * language is static state that decides which text GetObjectiveLines returns, and the fixture puts
 * English back after a test.
 */
#include <gtest/gtest.h>

#include "engine/platform/Localization.h"
#include "game/stages/StageData.h"
#include "game/stages/StageObjectiveData.h"
#include "tests/game/GameFixture.h"

namespace game::testing {
namespace {

class StageDataTest : public GameFixture {
protected:
    // Runs even when an expectation fails, so a test that stops in Indonesian does not change the
    // lines the next test reads.
    ~StageDataTest() override { eng::Localization::SetLanguage("English"); }

    // Builds all five texts from the prefix, so a failed comparison names both the row and the
    // column it came from: Row(1, "A") ends in "A Boss Down".
    static ExplorationDialogue Row(int story, const std::string& prefix) {
        return {story, prefix + " Before", prefix + " Mid", prefix + " After", prefix + " Boss", prefix + " Boss Down"};
    }
};

TEST_F(StageDataTest, ANewStageHasTheAuthoredDefaults) {
    StageData stage;
    EXPECT_EQ(stage.MaxOrbPerElementSpawned, 2);
    EXPECT_EQ(stage.StageLevel, 0);
    EXPECT_TRUE(stage.RoundSpawnerDataList.empty());
    EXPECT_EQ(ItemDrop{}.Probability, 100);
    EXPECT_TRUE(ItemDrop{}.DropPhysical);
    EXPECT_FALSE(RoundSpawnerData{}.IsBossRound());
}

TEST_F(StageDataTest, TheDialogueLookupsTakeTheFirstRowOfTheStoryStep) {
    StageData stage;
    EXPECT_EQ(stage.GetDialogueBeforeExploration(0), "");  // no rows
    // Step 1 appears twice, so "A" against "C" tells the first match from the last.
    stage.DialogueList = {Row(1, "A"), Row(2, "B"), Row(1, "C")};
    EXPECT_EQ(stage.GetDialogueBeforeExploration(1), "A Before");
    EXPECT_EQ(stage.GetDialogueMidExploration(1), "A Mid");
    EXPECT_EQ(stage.GetDialogueAfterExploration(2), "B After");
    EXPECT_EQ(stage.GetDialogueBeforeBoss(2), "B Boss");
    EXPECT_EQ(stage.GetDialogueAfterBoss(1), "A Boss Down");
    EXPECT_EQ(stage.GetDialogueAfterBoss(3), "");  // no row for the step
}

TEST_F(StageDataTest, ABossRoundNeedsBothAConditionAndAName) {
    RoundSpawnerData round;
    round.BossName = "Golem";
    EXPECT_FALSE(round.IsBossRound());
    // The name alone failed above; with the condition added the round counts, and clearing the
    // name below leaves the condition alone, which fails again.
    round.BossSpawnCondition = RoundEnemySpawner::SpawnBoss::StartRound;
    EXPECT_TRUE(round.IsBossRound());
    round.BossName.clear();
    EXPECT_FALSE(round.IsBossRound());
}

// Time and damage pass strictly below the target, kills and combo from the target on, and
// only while the objective is scored.
TEST_F(StageDataTest, TheObjectiveTestsOfBothAssets) {
    StageData stage;
    StageObjectiveData objectives;
    // Equal targets in both assets let the rows below expect the same answers from each.
    stage.ClearTimeTarget = objectives.ClearTimeTarget = 120.0f;
    stage.SimultaneousKillTarget = objectives.SimultaneousKillTarget = 3;
    stage.DamageTakenTarget = objectives.DamageTakenTarget = 50;
    stage.HighestComboTarget = objectives.HighestComboTarget = 20;
    // 10 s is far under 120 and 9 kills are over 3, so these two fail because the objectives are
    // not scored yet.
    EXPECT_FALSE(stage.ReachTargetClearTime(10.0f));
    EXPECT_FALSE(objectives.ReachTargetKill(9));
    stage.EvaluateClearTime = stage.EvaluateKill = stage.EvaluateDamageTaken = stage.EvaluateCombo = true;
    objectives.EvaluateClearTime = objectives.EvaluateKill = objectives.EvaluateDamageTaken = objectives.EvaluateCombo =
        true;
    struct Row {
        float time;
        int kills, damage, combo;
        bool timeOk, killsOk, damageOk, comboOk;
    };
    // Just inside each limit, then just outside, then far inside. In the second row 120.0 and 50
    // equal their targets and fail, while 2 kills and a combo of 19 are one short.
    const Row rows[] = {
        {119.9f, 3, 49, 20, true, true, true, true},
        {120.0f, 2, 50, 19, false, false, false, false},
        {0.0f, 10, 0, 100, true, true, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.time);
        EXPECT_EQ(stage.ReachTargetClearTime(r.time), r.timeOk);
        EXPECT_EQ(stage.ReachTargetKill(r.kills), r.killsOk);
        EXPECT_EQ(stage.ReachDamageTaken(r.damage), r.damageOk);
        EXPECT_EQ(stage.ReachTargetCombo(r.combo), r.comboOk);
        EXPECT_EQ(objectives.ReachTargetClearTime(r.time), r.timeOk);
        EXPECT_EQ(objectives.ReachTargetKill(r.kills), r.killsOk);
        EXPECT_EQ(objectives.ReachDamageTaken(r.damage), r.damageOk);
        EXPECT_EQ(objectives.ReachTargetCombo(r.combo), r.comboOk);
    }
}

TEST_F(StageDataTest, AStageWithoutScoredObjectivesPrintsNoLines) {
    StageData stage;
    // A target without its Evaluate flag must not print a line.
    stage.ClearTimeTarget = 120.0f;
    EXPECT_TRUE(stage.GetObjectiveLines().empty());
}

TEST_F(StageDataTest, TheObjectiveLinesInBothLanguagesInTheirFixedOrder) {
    StageData stage;
    // The flags are set in another order than the lines come out, so the order belongs to
    // GetObjectiveLines and not to the caller.
    stage.EvaluateKill = stage.EvaluateNoUltimate = stage.EvaluateDamageTaken = stage.EvaluateCombo =
        stage.EvaluateClearTime = true;
    // 150 / 60 gives the 2.5 minutes of the first line.
    stage.ClearTimeTarget = 150.0f;
    stage.HighestComboTarget = 30;
    stage.DamageTakenTarget = 200;
    stage.SimultaneousKillTarget = 4;
    EXPECT_EQ(stage.GetObjectiveLines(), (std::vector<std::string>{
                                             "Clear stage within 2.5 minutes",
                                             "Reach 30 hit combo",
                                             "Take less than 200 damages",
                                             "No Ultimate attack",
                                             "Kill 4 enemies at the same time",
                                         }));
    // The same stage is asked again, so the lines must follow the language at the time of the
    // call.
    eng::Localization::SetLanguage("Indonesian");
    EXPECT_EQ(stage.GetObjectiveLines(), (std::vector<std::string>{
                                             "Selesaikan stage dalam 2.5 menit",
                                             "Mencapai 30 kombo serangan",
                                             "Menerima serangan kurang dari 200",
                                             "Tidak menggunakan Ultimate",
                                             "Kalahkan 4 musuh secara bersamaan",
                                         }));
}

// Minutes with up to seven significant digits and no trailing zeros.
TEST_F(StageDataTest, TheClearTimeLineWritesTheMinutesInTheGeneralFormat) {
    struct Row {
        float seconds;
        const char* minutes;
    };
    // 100 / 60 is 1.6666..., rounded to seven digits as 1.666667; 180 / 60 prints "3" and not
    // "3.0".
    const Row rows[] = {{150.0f, "2.5"}, {180.0f, "3"}, {100.0f, "1.666667"}, {120.0f, "2"}, {90.0f, "1.5"}, {45.0f, "0.75"}};
    StageData stage;
    stage.EvaluateClearTime = true;
    for (const Row& row : rows) {
        stage.ClearTimeTarget = row.seconds;
        // With one objective scored the whole list must be this single line.
        EXPECT_EQ(stage.GetObjectiveLines(), std::vector<std::string>{std::string("Clear stage within ") + row.minutes +
                                                                      " minutes"});
    }
}

}  // namespace
}  // namespace game::testing
