/*
 * Checks how the end of a stage becomes stars, knight points, saved progress, inventory, money and
 * screen texts. The StageResultScore tests call the static calculations directly; the others build
 * a save, a state-only level and a result screen, and go through ShowResult. The stage, the level
 * and any collector or combo counter must be filled in before ShowResult, which reads them and
 * writes the outcome to the player data. The night flag and the carried consumable are statics of
 * StageReference shared between tests, so the fixture resets them on both sides.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CollectibleItemData.h"
#include "game/core/DataManager.h"
#include "game/core/EntityDatabase.h"
#include "game/progression/ItemDisplayUI.h"
#include "game/stages/ComboCounter.h"
#include "game/stages/ItemCollector.h"
#include "game/stages/LevelManager.h"
#include "game/stages/StageData.h"
#include "game/stages/StageReference.h"
#include "game/stages/StageResult.h"
#include "tests/game/StateOnlyLevel.h"
#include "tests/game/core/SaveFixture.h"

namespace game::testing {
namespace {

// A failure is one star even with 3 of 3 met. A clear starts at two and climbs at one third, two
// thirds and a full share, both marks inclusive. With nothing scored there is no share to take,
// and a clear counts as full.
TEST(StageResultScore, TheShareOfObjectivesMetGivesTheStars) {
    struct Case {
        int met, scored;
        bool success;
        int stars;
    } cases[] = {
        {2, 3, true, 4},  // 2/3 in float is exactly the 0.6666667 mark
        {1, 3, true, 3},  // 1/3 is exactly 0.33333334
        {0, 3, true, 2},  {3, 3, true, 5}, {0, 0, true, 5}, {3, 3, false, 1}, {0, 0, false, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StageResult::Score(c.met, c.scored, c.success), c.stars) << c.met << "/" << c.scored;
    }
}

TEST(StageResultScore, KnightPointsAreTheBossRewardAndTheBaseRewardPerEnemy) {
    StageData stage;
    stage.BaseRankPointReward = 2;
    stage.BossRankPointReward = 50;
    // 5 + 5 + 1 = 11 enemies at 2 points make 22, and the boss reward of 50 brings it to 72. A
    // failure loses both parts.
    for (int enemies : {5, 5, 1}) {
        RoundSpawnerData round;
        round.MaxEnemySpawned = enemies;
        stage.RoundSpawnerDataList.push_back(round);
    }
    EXPECT_EQ(StageResult::KnightPoints(stage, true), 72);
    EXPECT_EQ(StageResult::KnightPoints(stage, false), 0);
}

TEST(StageResultScore, TheBattleTimeShowsMinutesAndWholeSeconds) {
    // The fraction is cut and not rounded, so 75.9 s stays 1:15. Seconds are padded to two digits,
    // minutes are not.
    EXPECT_EQ(StageResult::FormatBattleTime(75.9f), "1:15");
    EXPECT_EQ(StageResult::FormatBattleTime(5.0f), "0:05");
    EXPECT_EQ(StageResult::FormatBattleTime(600.0f), "10:00");
}

class StageResultTest : public SaveFixture {
protected:
    StageResultTest() {
        data = Manager();
        // Far above the 100 points a test here earns at most.
        data->KnightPointMaxExp = 10000;
        level = MakeStateOnlyLevel(log);
        stage = std::make_unique<StageData>();
        stage->ZoneId = 2;
        stage->StageId = 3;
        // The fixture keeps ownership; the level gets the pointer, so later edits through stage
        // are what the level and the result see.
        level->Stage = stage.get();
        // Statics outlive a test, so they are reset here as well as in the destructor, whatever
        // ran before.
        StageReference::Night = false;
        StageReference::ConsumableUsedUniqueId = -1;
    }
    ~StageResultTest() override {
        StageReference::Night = false;
        StageReference::ConsumableUsedUniqueId = -1;
    }

    // The result screen with its texts and, when asked, an item area of displays.
    StageResult* MakeResult(bool withItemArea = false) {
        // A second call builds another screen and repoints result to it; the earlier one stays in
        // the scene.
        eng::GameObject* holder = MakeObject("Stage Result");
        // Inactive while the fields are wired, so the component first becomes active with its
        // texts and buttons in place.
        holder->SetActive(false);
        result = holder->AddComponent<StageResult>();
        result->BattleTimeText = MakeObject("Time")->AddComponent<eng::Text>();
        result->KnightPointAmountText = MakeObject("Points")->AddComponent<eng::Text>();
        result->StageStatusText = MakeObject("Status")->AddComponent<eng::Text>();
        result->RetryButton = MakeObject("Retry");
        result->HomeButton = MakeObject("Home");
        if (withItemArea) {
            result->CollectedItemContent = MakeObject("Items")->AddComponent<eng::RectTransform>();
            // The template is not put under the item area here, so a child count there covers the
            // displays ShowResult adds.
            eng::GameObject* display = MakeObject("Item Display");
            display->SetActive(false);
            display->AddComponent<ItemDisplayUI>();
            result->ItemDisplayPrefab = display;
        }
        holder->SetActive(true);
        return result;
    }

    // Searches the saved list itself instead of asking for a score, so a missing entry can be told
    // from a stored one whatever its score.
    bool HasStageEntry(int zone, int stageId, int codeId) const {
        for (const StageProgress& p : data->ActivePlayerData.StageProgressList) {
            if (p.ZoneId == zone && p.StageId == stageId && p.CodeId == codeId) return true;
        }
        return false;
    }

    DataManager* data = nullptr;
    LevelManager* level = nullptr;
    std::unique_ptr<StageData> stage;
    // Null until MakeResult has run, then the latest screen.
    StageResult* result = nullptr;
};

TEST_F(StageResultTest, TwoOfThreeObjectivesMetOnAClearGiveFourStarsSavedForTheStage) {
    stage->EvaluateClearTime = true;
    stage->ClearTimeTarget = 120.0f;
    stage->EvaluateDamageTaken = true;
    stage->DamageTakenTarget = 10;
    stage->EvaluateNoUltimate = true;
    level->BattleTime = 75.9f;      // met
    level->HasUsedUltimate = true;  // not met; no damage taken: met
    MakeResult()->ShowResult(true);
    // TotalScore and MaxScore count objectives, 2 of 3 here, while LastScore is the stars made
    // from them.
    EXPECT_EQ(result->TotalScore(), 2);
    EXPECT_EQ(result->MaxScore(), 3);
    EXPECT_EQ(result->LastScore(), 4);
    // The third argument is the code the score is saved under: 0 for a day run, 1 for a night run.
    EXPECT_EQ(data->ActivePlayerData.GetStageScore(2, 3, 0), 4);
    EXPECT_EQ(result->BattleTimeText->text(), "1:15");
    EXPECT_EQ(result->StageStatusText->text(), "STAGE CLEAR");
}

TEST_F(StageResultTest, AFailureScoresOneEarnsNoPointsAndShowsTheButtonsAfterOneAndAHalfSeconds) {
    // A reward is on offer, so the 0 rank points below show that the failure withheld it.
    stage->BossRankPointReward = 50;
    stage->EvaluateNoUltimate = true;  // met, but a failure counts no rows
    data->ActivePlayerData.AddItemToInventory(CollectibleItem{10006, CollectibleType::Consumable, 1, 0},
                                              CollectibleType::Consumable);
    // Matches the id of the unit just added, so ShowResult must both remove that unit and reset
    // this id to -1.
    StageReference::ConsumableUsedUniqueId = 10006;
    MakeResult()->ShowResult(false);
    EXPECT_TRUE(data->ActivePlayerData.InventorySlotItemList.empty());  // the carried unit is spent
    EXPECT_EQ(result->LastScore(), 1);
    EXPECT_EQ(data->ActivePlayerData.GetStageScore(2, 3, 0), 1);
    EXPECT_EQ(data->ActivePlayerData.RankPoint, 0);
    EXPECT_EQ(result->StageStatusText->text(), "STAGE FAILED");
    EXPECT_EQ(StageReference::ConsumableUsedUniqueId, -1);
    EXPECT_FALSE(result->RetryButton->activeSelf());
    // 1.45 s and then 1.55 s enclose the 1.5 s wait with one 0.05 s step on either side.
    RunFor(1.45f, 0.05f);
    EXPECT_FALSE(result->RetryButton->activeSelf());
    RunFor(0.1f, 0.05f);
    EXPECT_TRUE(result->RetryButton->activeSelf());
    EXPECT_TRUE(result->HomeButton->activeSelf());
}

TEST_F(StageResultTest, ZoneElevenAndNegativeStagesKeepNoScoreButEarnKnightPoints) {
    stage->BossRankPointReward = 50;
    stage->ZoneId = 11;
    // Stage 0 is not negative, so it is zone 11 alone that keeps the entry out. The second half
    // reverses this with an ordinary zone and stage -1.
    stage->StageId = 0;
    MakeResult()->ShowResult(true);
    EXPECT_FALSE(HasStageEntry(11, 0, 0));
    EXPECT_EQ(data->ActivePlayerData.RankPoint, 50);

    stage->ZoneId = 2;
    stage->StageId = -1;
    MakeResult()->ShowResult(true);
    EXPECT_FALSE(HasStageEntry(2, -1, 0));
    // The save is the same as in the first half, so the points add up: 50 + 50.
    EXPECT_EQ(data->ActivePlayerData.RankPoint, 100);
}

TEST_F(StageResultTest, ANightClearReportsTheNightIdAndSavesUnderCodeOne) {
    StageReference::Night = true;
    EXPECT_EQ(StageResult::StageObjectiveId(*stage, true), "Stage 2 3 Night");
    // Night is still set here, so the suffix needs the true argument as well as the flag.
    EXPECT_EQ(StageResult::StageObjectiveId(*stage, false), "Stage 2 3");
    MakeResult()->ShowResult(true);
    // No objective is scored, so the clear gives the full five stars.
    EXPECT_EQ(data->ActivePlayerData.GetStageScore(2, 3, 1), 5);
    EXPECT_FALSE(HasStageEntry(2, 3, 0));
}

TEST_F(StageResultTest, WithoutAComboCounterTheKillObjectiveSeesNoKills) {
    stage->EvaluateKill = true;
    stage->SimultaneousKillTarget = 1;
    // With no counter in the scene the kills count as 0, below the target of 1. The objective is
    // still scored, so 0 of 1 leaves the two stars of a plain clear.
    MakeResult()->ShowResult(true);
    EXPECT_EQ(result->TotalScore(), 0);
    EXPECT_EQ(result->MaxScore(), 1);
    EXPECT_EQ(result->LastScore(), 2);
}

TEST_F(StageResultTest, ABurstOfKillsMeetsTheKillObjective) {
    stage->EvaluateKill = true;
    stage->SimultaneousKillTarget = 2;
    auto* combo = MakeObject("Combo")->AddComponent<ComboCounter>();
    // Both kills are counted with no time between them, and the counter then gets half a second of
    // updates before the result reads it. Two reach the target of two, so 1 of 1 gives five stars.
    combo->AddKillCounter();
    combo->AddKillCounter();
    RunFor(0.5f, 0.05f);
    MakeResult()->ShowResult(true);
    EXPECT_EQ(result->TotalScore(), 1);
    EXPECT_EQ(result->LastScore(), 5);
}

TEST_F(StageResultTest, CollectedItemsGoIntoTheInventoryOneDisplayPerUnitPaddedToTheMinimum) {
    eng::AssetBundle* bundle = eng::AssetBundle::LoadFromFile("database");
    ASSERT_NE(bundle, nullptr);
    EntityDatabase* db = EntityDatabase::Instance();  // made empty, as it says
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "No data in item database"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "No data in Character database"));
    // The packs below refer to item 10006, so the database must hold it before ShowResult runs.
    db->ListOfItemData.emplace_back(bundle->LoadAsset<CollectibleItemData>("Item 10006"));
    // Loading again repeats the character warning, since only an item was added, which is why the
    // count below is 2.
    db->LoadItemData();
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, "No data in Character database"), 2);  // it holds items only
    auto* collector = MakeObject("Collector")->AddComponent<ItemCollector>();
    collector->CollectedMoney = 40;
    // Two packs of the same item, 3 + 2 units. They become five inventory entries, not two and not
    // one stack.
    collector->CollectedItemPackList = {ItemPack{10006, 1, 0, 3}, ItemPack{10006, 1, 0, 2}};
    data->ActivePlayerData.Money = 100;
    // Measured and not assumed, so the check is on the growth alone.
    const size_t before = data->ActivePlayerData.InventorySlotItemList.size();

    MakeResult(true)->ShowResult(true);
    EXPECT_EQ(data->ActivePlayerData.InventorySlotItemList.size(), before + 5);
    EXPECT_EQ(data->ActivePlayerData.Money, 140);
    // The area is filled up to eight displays.
    EXPECT_EQ(result->CollectedItemContent->transform().childCount(), 8);  // five units and three empty
}

TEST_F(StageResultTest, AFailureAddsNoItemsOrMoneyAndShowsOnlyEmptyDisplays) {
    auto* collector = MakeObject("Collector")->AddComponent<ItemCollector>();
    collector->CollectedMoney = 40;
    // The collector holds a pack and money as after a clear, so the unchanged inventory and money
    // come from the failure.
    collector->CollectedItemPackList = {ItemPack{10006, 1, 0, 3}};
    const size_t before = data->ActivePlayerData.InventorySlotItemList.size();
    MakeResult(true)->ShowResult(false);
    EXPECT_EQ(data->ActivePlayerData.InventorySlotItemList.size(), before);
    EXPECT_EQ(data->ActivePlayerData.Money, 0);
    // No unit is shown, so all eight are padding.
    EXPECT_EQ(result->CollectedItemContent->transform().childCount(), 8);
}

}  // namespace
}  // namespace game::testing
