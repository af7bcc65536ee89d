/*
 * Drives a level through its rounds on simulated time: clearing, walking to the next area, boss
 * warnings, dialogues and videos, the two endings, retry and going home. A test first edits the
 * stage data, dialogue row and video list, then calls MakeManagers, Begin and usually RunToBattle,
 * and from there acts on the level and reads what the environment, dialogue, video, info and
 * result objects recorded. CurrentRoundId moves on at a clear, while CurrentActiveRoundId follows
 * once the walk is over. Many checks come in pairs just before and just after a wait ends, so
 * changing a duration means moving both.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Localization.h"
#include "engine/render/CameraConfiner.h"
#include "engine/tween/Tweening.h"
#include "game/core/GameManager.h"
#include "tests/game/stages/StageRunFixture.h"

namespace game::testing {
namespace {

using Border = RecordingEnvironment::BorderChange;

class StageRoundTest : public StageRunFixture {
protected:
    ~StageRoundTest() override {
        // Language and time scale are static. ALastBossRoundEndsOnlyAfterItsVideo, for one,
        // finishes about a second into the slow motion, and the next test would otherwise start at
        // that reduced scale.
        eng::Localization::SetLanguage("English");
        eng::Time::SetTimeScale(1.0f);
    }
    // The index is zero-based. Both the name and the spawn condition are set because a boss round
    // needs the two together. The tests call this before MakeManagers, so the level starts with
    // the round already changed.
    void MakeBossRound(int round) {
        RoundSpawnerData& r = stage->RoundSpawnerDataList[static_cast<size_t>(round)];
        r.BossBundleName = "enemy_forest";
        r.BossName = "Golem";
        r.BossSpawnCondition = RoundEnemySpawner::SpawnBoss::EndRound;
        r.ClearCondition = RoundEnemySpawner::ClearCondition::BossDefeated;
    }
};

// Clear, walk on, clear, walk on, clear: exits, counters, the arrow, spawner switches and
// the order of the round-change notice.
TEST_F(StageRoundTest, ARunOfThreeRoundsFromTheFirstClearToTheEnd) {
    MakeManagers();
    Begin();
    RunToBattle();
    std::vector<std::string> notices;
    // Records the state at the moment of the notice, not after it, which is what pins the order:
    // spawner, active round and border changes must all be done before listeners hear of the
    // round.
    level->OnChangeRound.Add([&](int round) {
        notices.push_back(std::to_string(round) + " spawner " + std::to_string(spawners->SpawnerId()) + " active " +
                          std::to_string(level->CurrentActiveRoundId) + " borders " +
                          std::to_string(environment->BorderChanges().size()));
    });

    level->ClearRound();
    EXPECT_EQ(level->CurrentRoundId, 1);
    // The knight still stands in area 0, so the round to fight and the active area differ until
    // the walk ends.
    EXPECT_EQ(level->CurrentActiveRoundId, 0);
    EXPECT_EQ(environment->BorderChanges(), (std::vector<Border>{{0, true}}));
    EXPECT_EQ(spawners->WipeoutCount(), 1);

    // The arrow shows DelayNextSymbol (5 s) after the clear.
    RunFor(4.9f);
    EXPECT_FALSE(arrow->activeSelf());
    RunFor(0.2f);
    EXPECT_TRUE(arrow->activeSelf());

    // The height of 7 is unlike the knight's 1, so the position check below can tell whether the
    // walk took it over.
    level->ChangeEnvironment(1, {24.0f, 7.0f, 0.0f});
    EXPECT_TRUE(level->IsChangingEnvironment());
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_FALSE(input->ControlPermit);
    EXPECT_TRUE(environment->_enviRoundList[1]->activeSelf());
    level->ChangeEnvironment(2, {44.0f, 0.0f, 0.0f});  // ignored while walking
    // The checks after this need a finished walk, so a walk that takes over 5 s ends the test
    // here.
    ASSERT_TRUE(RunUntil([this] { return !level->IsChangingEnvironment(); }, 5.0f));
    // The walk keeps the knight's height.
    EXPECT_EQ(KnightRoot().position(), eng::Vector3(24.0f, 1.0f, 0.0f));
    EXPECT_EQ(level->CurrentActiveRoundId, 1);
    EXPECT_TRUE(input->ControlPermit);
    EXPECT_EQ(environment->BorderChanges(), (std::vector<Border>{{0, true}, {1, true}, {-1, false}}));
    EXPECT_EQ(notices, std::vector<std::string>{"1 spawner 1 active 1 borders 3"});

    level->ClearRound();
    EXPECT_EQ(level->CurrentRoundId, 2);
    level->ChangeEnvironment(2, {44.0f, 0.0f, 0.0f});
    // Switched off when the walk starts, not when it ends.
    EXPECT_FALSE(environment->_enviRoundList[0]->activeSelf());  // two areas behind
    ASSERT_TRUE(RunUntil([this] { return !level->IsChangingEnvironment(); }, 5.0f));
    // The second clear and walk add three border changes to the first three.
    EXPECT_EQ(notices.back(), "2 spawner 2 active 2 borders 6");

    level->ClearRound();  // the last round
    // There is no round 3 to move to, so the id stays on the last index and the level ends
    // instead.
    EXPECT_EQ(level->CurrentRoundId, 2);
    EXPECT_TRUE(level->HasEnded());
    EXPECT_TRUE(level->Won());
    EXPECT_EQ(spawners->WipeoutCount(), 3);
}

TEST_F(StageRoundTest, AreaChangesOutsideTheRoundsIntoTheActiveAreaOrBackwardsAreGuarded) {
    MakeManagers();
    Begin();
    RunToBattle();
    const eng::Vector3 at = KnightRoot().position();
    // With three rounds -1 and 3 lie outside 0 to 2, and 0 is the area the knight is already in.
    for (int round : {-1, 3, 0}) {
        SCOPED_TRACE(round);
        level->ChangeEnvironment(round, {30.0f, 0.0f, 0.0f});
        EXPECT_FALSE(level->IsChangingEnvironment());
    }
    // Gives a walk that started in spite of the guard time to show in the position.
    RunFor(0.5f);
    EXPECT_EQ(KnightRoot().position(), at);
    EXPECT_TRUE(input->ControlPermit);

    // Walking back into an area already fought switches no spawner and keeps the exits.
    ClearAndWalkOn();
    level->ChangeEnvironment(0, {4.0f, 0.0f, 0.0f});
    ASSERT_TRUE(RunUntil([this] { return !level->IsChangingEnvironment(); }, 5.0f));
    EXPECT_EQ(level->CurrentActiveRoundId, 0);
    EXPECT_EQ(spawners->SpawnerId(), 1);
    // A walk forward ends with {-1, false}; this one must not, as area 0 has been cleared.
    EXPECT_EQ(environment->BorderChanges().back(), (Border{0, true}));
}

TEST_F(StageRoundTest, MovingOnWaitsWhileTheExitsAreLocked) {
    MakeManagers();
    Begin();
    RunToBattle();
    level->LockEnvi(true);
    // The clear is not lost while locked: nothing moves for a second, and then one step after the
    // unlock both the round and the border change arrive.
    level->ClearRound();
    RunFor(1.0f);
    EXPECT_EQ(level->CurrentRoundId, 0);
    EXPECT_TRUE(environment->BorderChanges().empty());
    level->LockEnvi(false);
    Step();
    EXPECT_EQ(level->CurrentRoundId, 1);
    EXPECT_EQ(environment->BorderChanges(), (std::vector<Border>{{0, true}}));
}

// The middle round is ceil(rounds / 2) - 1; it plays only when entered as the round to
// fight. Round 0 is never entered through an area change, so 1 or 2 rounds never play it.
TEST_F(StageRoundTest, TheMidStageMediaPlaysOnlyOnTheMiddleRound) {
    DialogueRow().DialogueMidExploration = "Mid Talk";
    MakeManagers();
    Begin();
    RunToBattle();
    ASSERT_TRUE(level->MidDialogueExists());
    struct Row {
        int rounds;
        int middle;
    };
    // ceil(3 / 2) - 1 = 1, ceil(4 / 2) - 1 = 1 and ceil(5 / 2) - 1 = 2. One or two rounds give 0,
    // which the loop below never enters as it starts at 1.
    const Row rows[] = {{1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}};
    for (const Row& row : rows) {
        level->MaxRoundCount = row.rounds;
        for (int round = 1; round < row.rounds; ++round) {
            SCOPED_TRACE(std::to_string(row.rounds) + " rounds, entering " + std::to_string(round));
            const size_t before = dialogues->OpenedDialogues().size();
            // Makes the entered round the round to fight, the condition for the media to play.
            level->CurrentRoundId = round;
            level->MidDialogueCheck(round);
            // The list of opened dialogues keeps growing over the rows, so the difference is
            // compared.
            EXPECT_EQ(dialogues->OpenedDialogues().size() - before, round == row.middle ? 1u : 0u);
            // Closes the dialogue and gives the level a step to notice, so that a pending wait
            // does not reach into the next entry.
            dialogues->SetIsActive(false);
            Step();
        }
    }
    // Coming back into the middle area after it was fought plays nothing.
    level->MaxRoundCount = 3;
    // Round 2 is to be fought while area 1, the middle, is entered, so the two no longer match.
    level->CurrentRoundId = 2;
    const size_t before = dialogues->OpenedDialogues().size();
    level->MidDialogueCheck(1);
    EXPECT_EQ(dialogues->OpenedDialogues().size(), before);
}

TEST_F(StageRoundTest, TheMidStageDialogueHoldsTheBattleUntilItCloses) {
    DialogueRow().DialogueMidExploration = "Mid Talk";
    MakeManagers();
    Begin();
    RunToBattle();
    ClearAndWalkOn();
    EXPECT_EQ(dialogues->OpenedDialogues(), std::vector<std::string>{"Mid Talk"});
    EXPECT_FALSE(level->BattleReady);
    EXPECT_FALSE(input->ControlPermit);
    // Time alone must not release the battle; closing the dialogue does.
    RunFor(1.0f);
    EXPECT_FALSE(level->BattleReady);
    dialogues->SetIsActive(false);
    Step();
    EXPECT_TRUE(level->BattleReady);
    EXPECT_TRUE(input->ControlPermit);
}

// WARNING, 2 s at priority 20, then 1 s more without before-boss media.
TEST_F(StageRoundTest, TheBossWarningThenTheBossStartWithoutMedia) {
    MakeBossRound(0);
    MakeManagers();
    eng::GameObject* boss = MakeObject("Round Boss");
    Character* bossCharacter = boss->AddComponent<Character>();
    // The boss camera follows this character, so the spawner of round 0 must have it before the
    // warning starts.
    spawners->RoundSpawnerList[0]->BossCharacter = bossCharacter;
    // The main view has an outline and the boss camera's confiner starts without one set, so equal
    // points after the call mean they were copied over.
    clearShot->gameObject().AddComponent<eng::CameraConfiner>()->points = {{-5, -3}, {60, -3}, {60, 8}, {-5, 8}};
    auto* bossShape = camera->BossVCam->gameObject().AddComponent<eng::CameraConfiner>();
    Begin();
    RunToBattle();

    level->PrepareBossBattle();
    EXPECT_EQ(bossShape->points, clearShot->GetComponent<eng::CameraConfiner>()->points);
    EXPECT_FALSE(level->BattleReady);
    EXPECT_TRUE(level->BossBattle);
    EXPECT_FALSE(input->ControlPermit);
    EXPECT_EQ(camera->BossVCam->priority, 20);
    EXPECT_EQ(camera->BossVCam->follow.get(), &bossCharacter->transform());
    ASSERT_EQ(info->ShownBigInfo().size(), 2u);
    // Index 1, because one big text was already shown before the warning.
    EXPECT_EQ(info->ShownBigInfo()[1].Text, "!! WARNING !!");
    EXPECT_TRUE(info->ShownBigInfo()[1].Special);
    EXPECT_FLOAT_EQ(info->ShownBigInfo()[1].Duration, 4.0f);

    RunFor(1.95f);
    EXPECT_EQ(camera->BossVCam->priority, 20);
    // 2.05 s in total, just past the 2 s of the boss view. The next two runs reach 2.95 s and 3.05
    // s around the further second.
    RunFor(0.1f);
    EXPECT_EQ(camera->BossVCam->priority, 1);
    EXPECT_FALSE(level->BattleReady);
    RunFor(0.9f);
    EXPECT_FALSE(level->BattleReady);
    RunFor(0.1f);
    EXPECT_TRUE(level->BattleReady);
    EXPECT_TRUE(input->ControlPermit);
}

TEST_F(StageRoundTest, ABeforeBossVideoHoldsTheBattleUntilItEnds) {
    MakeBossRound(0);
    DialogueRow().DialogueBeforeBoss = "Boss Intro";
    // The dialogue text is also listed as a video name, which makes it play as a video.
    videos->AnimatedSceneNameList = {"Boss Intro"};
    MakeManagers();
    Begin();
    RunToBattle();
    level->PrepareBossBattle();
    RunFor(2.05f);
    ASSERT_EQ(videos->PlayRequests().size(), 1u);
    EXPECT_EQ(videos->PlayRequests()[0].VideoFile, "Boss Intro");
    // Well past the 1 s wait used without media, so it is the video that holds the battle.
    RunFor(3.0f);
    EXPECT_FALSE(level->BattleReady);
    videos->SetIsPlaying(false);
    Step();
    EXPECT_TRUE(level->BattleReady);
}

TEST_F(StageRoundTest, TheBossWarningNeedsTheCameraAndTheOtherManagers) {
    MakeBossRound(0);
    MakeManagers({.camera = false});
    Begin();
    // Set by hand, without RunToBattle, so that a value still true afterwards shows the call gave
    // up before it changed anything.
    level->BattleReady = true;
    level->PrepareBossBattle();
    EXPECT_TRUE(level->BattleReady);
    EXPECT_FALSE(level->BossBattle);
}

TEST_F(StageRoundTest, ABossRoundWithAnAfterBossDialogueMovesOnWhenItCloses) {
    MakeBossRound(0);
    DialogueRow().DialogueAfterBoss = "Boss Down";
    MakeManagers();
    Begin();
    RunToBattle();
    // Stands for the warning having run; the clear has to reset it.
    level->BossBattle = true;
    level->ClearRound();
    EXPECT_FALSE(level->BossBattle);
    EXPECT_FALSE(level->BattleReady);
    EXPECT_EQ(dialogues->OpenedDialogues(), std::vector<std::string>{"Boss Down"});
    // The move to round 1 waits for the dialogue, and a second of waiting does not bring it on.
    EXPECT_EQ(level->CurrentRoundId, 0);
    RunFor(1.0f);
    EXPECT_EQ(level->CurrentRoundId, 0);
    dialogues->SetIsActive(false);
    Step();
    EXPECT_TRUE(level->BattleReady);
    EXPECT_EQ(level->CurrentRoundId, 1);
}

TEST_F(StageRoundTest, InIndonesianTheAfterBossVideoIsTheIdCutPlayedAfterAShortDelay) {
    eng::Localization::SetLanguage("Indonesian");
    MakeBossRound(0);
    DialogueRow().DialogueAfterBoss = "Boss Down";
    // Only the " id" name is listed while the dialogue row says "Boss Down", so the level must add
    // the suffix before looking it up. The video then replaces the dialogue.
    videos->AnimatedSceneNameList = {"Boss Down id"};
    MakeManagers();
    Begin();
    RunToBattle();
    level->ClearRound();
    ASSERT_EQ(videos->PlayRequests().size(), 1u);
    EXPECT_EQ(videos->PlayRequests()[0].VideoFile, "Boss Down id");
    EXPECT_FLOAT_EQ(videos->PlayRequests()[0].Delay, 0.7f);
    EXPECT_TRUE(dialogues->OpenedDialogues().empty());
    videos->SetIsPlaying(false);
    Step();
    EXPECT_EQ(level->CurrentRoundId, 1);
}

// The last round a boss round with an after-boss video: the end starts after the video.
TEST_F(StageRoundTest, ALastBossRoundEndsOnlyAfterItsVideo) {
    // Index 2 is the last of the three rounds, reached below by two walks.
    MakeBossRound(2);
    DialogueRow().DialogueAfterBoss = "Finale";
    videos->AnimatedSceneNameList = {"Finale"};
    MakeManagers();
    Begin();
    RunToBattle();
    ClearAndWalkOn();
    ClearAndWalkOn();
    level->ClearRound();
    // The slow motion does not wait for the video, though the end does.
    EXPECT_TRUE(camera->IntenseOn());  // the slow motion started
    EXPECT_FALSE(level->HasEnded());
    RunFor(1.0f);
    EXPECT_FALSE(level->HasEnded());
    videos->SetIsPlaying(false);
    Step();
    EXPECT_TRUE(level->HasEnded());
    EXPECT_TRUE(level->Won());
}

// 4 s of scaled time, the battle off, 0.75 s, the fanfare, 1.5 s, the result.
TEST_F(StageRoundTest, TheEndOfAClearRunsOnceAndShowsTheResultAfterItsWaits) {
    MakeManagers();
    Begin();
    RunToBattle();
    level->EndExploration(true);
    RunFor(3.95f);
    // After a win the battle stays on through the 4 s, unlike after a defeat.
    EXPECT_TRUE(level->BattleReady);
    level->EndExploration(false);  // a defeat during the wait is ignored
    RunFor(0.1f);
    EXPECT_FALSE(level->BattleReady);
    EXPECT_FALSE(input->ControlPermit);
    // The waits add up to 4 + 0.75 + 1.5 = 6.25 s; this run reaches 6.2 s and the next 6.3 s.
    RunFor(2.15f);
    EXPECT_EQ(result->ShowCount(), 0);
    RunFor(0.1f);
    EXPECT_EQ(result->ShowCount(), 1);
    EXPECT_TRUE(result->ShownClear());
    // Long enough for a second ending to run through, had the ignored defeat started one.
    RunFor(5.0f);
    EXPECT_EQ(result->ShowCount(), 1);
}

TEST_F(StageRoundTest, TheEndOfADefeatStopsTheBattleAtOnceAndShowsTheResultAfterTwoAndAQuarterSeconds) {
    MakeManagers();
    Begin();
    RunToBattle();
    level->EndExploration(false);
    EXPECT_FALSE(level->BattleReady);
    EXPECT_FALSE(Knight()->ControlPermited);
    // A defeat skips the 4 s, leaving 0.75 + 1.5 = 2.25 s, enclosed here by 2.2 s and 2.3 s.
    RunFor(2.2f);
    EXPECT_EQ(result->ShowCount(), 0);
    RunFor(0.1f);
    EXPECT_EQ(result->ShowCount(), 1);
    EXPECT_FALSE(result->ShownClear());
}

TEST_F(StageRoundTest, TheClosingVideoIsLookedUpUnderItsPlainNameInEveryLanguage) {
    eng::Localization::SetLanguage("Indonesian");
    DialogueRow().DialogueAfterExploration = "Ending";
    // Both names exist, so playing "Ending" shows that the closing video takes no language suffix,
    // unlike the after-boss video.
    videos->AnimatedSceneNameList = {"Ending", "Ending id"};
    MakeManagers();
    Begin();
    RunToBattle();
    level->EndExploration(true);
    RunFor(4.1f);
    ASSERT_EQ(videos->PlayRequests().size(), 1u);
    EXPECT_EQ(videos->PlayRequests()[0].VideoFile, "Ending");
    // The remaining waits need 2.25 s, so without the video the result would have appeared by now.
    RunFor(5.0f);
    EXPECT_EQ(result->ShowCount(), 0);
    videos->SetIsPlaying(false);
    // Those waits start when the video ends, and 2.3 s just covers them.
    RunFor(2.3f);
    EXPECT_EQ(result->ShowCount(), 1);
}

// From 0.2 after a 0.25 s hold, up by 0.125 a real second: the intense view goes off once
// above 0.5 (at 2.65 s) and the scale is back at 1 at 6.65 s.
TEST_F(StageRoundTest, TheSlowMotionAtTheLastClearRisesBackToOneInRealTime) {
    MakeManagers();
    // Just their tags tie these two objects to the level; the last clear has to hide both.
    eng::GameObject* ultimate = MakeObject("Ultimate");
    ultimate->tag = "Ultimate Button";
    eng::GameObject* bars = MakeObject("Bars");
    bars->tag = "Battle UI";
    Begin();
    RunToBattle();
    ClearAndWalkOn();
    ClearAndWalkOn();
    level->ClearRound();
    EXPECT_FALSE(ultimate->activeSelf());
    EXPECT_FALSE(bars->activeSelf());
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.2f);
    EXPECT_TRUE(camera->IntenseOn());
    // Still inside the 0.25 s hold.
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.2f);
    RunFor(2.4f);  // 2.6 s: 0.2 + 0.125 x 2.35 = 0.49
    EXPECT_TRUE(camera->IntenseOn());
    RunFor(0.2f);  // 2.8 s: 0.51
    EXPECT_FALSE(camera->IntenseOn());
    // The tolerance of 0.01 allows for about 0.08 s of the rise, a little slack for the step in
    // which it begins.
    EXPECT_NEAR(eng::Time::timeScale(), 0.2f + 0.125f * 2.55f, 0.01f);
    RunFor(3.7f);  // 6.5 s: 0.98
    EXPECT_LT(eng::Time::timeScale(), 1.0f);
    // At 6.8 s an unlimited rise would be near 1.02, so the exact 1 shows that it stops there.
    RunFor(0.3f);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(StageRoundTest, TheSlowMotionHoldsWhileTheGameIsPausedAndNeverLiftsThePause) {
    MakeManagers();
    GameManager* game = GameManager::Instance();
    Begin();
    RunToBattle();
    ClearAndWalkOn();
    ClearAndWalkOn();
    level->ClearRound();
    RunFor(1.0f);
    game->Pause(PauseMethods::PauseMenu);
    // At the pause the scale was about 0.29 with 5.65 s of rise left. Eight seconds go past that,
    // so a rise that kept writing the scale would show up as a value above 0.
    RunFor(8.0f);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_TRUE(game->Paused());
    game->UnPause(PauseMethods::PauseMenu);
    Step();
    // One step after the pause the scale is already 1 and does not go back to the 0.29 it had
    // before.
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(StageRoundTest, RetryKeepsTheCarriedConsumableAndGoingHomeGivesItUp) {
    MakeManagers();
    Begin();
    StageReference::ConsumableUsedUniqueId = 10006;
    level->Retry();
    EXPECT_EQ(StageReference::ConsumableUsedUniqueId, 10006);
    EXPECT_TRUE(loader->IsLoading());
    // The stage choice is kept for the reload, so the same stage starts again.
    EXPECT_EQ(StageReference::ChoosenStageData.get(), stage);
}

TEST_F(StageRoundTest, GoingHomeUnpausesClearsTheConsumableAndLoadsHome) {
    MakeManagers();
    GameManager* game = GameManager::Instance();
    Begin();
    game->Pause(PauseMethods::PauseMenu);
    StageReference::ConsumableUsedUniqueId = 10006;
    int tweenRan = 0;
    // Due at 0.5 s, yet it must not have run after 1 s. The game is unpaused by then, so a stopped
    // clock is not the reason: going home cancels pending tweens.
    eng::tween::DelayedCall(0.5f, [&] { ++tweenRan; });
    level->ReturnToHome();
    EXPECT_FALSE(game->Paused());
    EXPECT_EQ(StageReference::ConsumableUsedUniqueId, -1);
    EXPECT_TRUE(loader->IsLoading());
    RunFor(1.0f);
    EXPECT_EQ(tweenRan, 0);
}

}  // namespace
}  // namespace game::testing
