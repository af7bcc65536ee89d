/*
 * Drives the quest manager through its public calls and checks that the running quests, the saved
 * quest records and the raised events stay in step. Each test first fills the quest giver's lists
 * with definitions and sets story, rank or quest records in the player data. It then loads the
 * missions, the story quest or the achievements from those lists, sends reports by objective id
 * and compares the results. Table-driven tests build no new fixture between their rows, so they
 * reset the shared record and the achievement sets by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/InputSource.h"
#include "game/story/QuestGenerator.h"
#include "game/story/QuestGiver.h"
#include "game/story/QuestManager.h"
#include "game/story/QuestObject.h"
#include "game/story/StoryTracker.h"
#include "tests/game/core/SaveFixture.h"
#include "tests/game/story/QuestDefinitions.h"

namespace {

using game::Quest;
using game::QuestData;
using game::QuestManager;
using game::QuestStatus;

// Builds the rank table, manager and giver on first use, so a test may call Mission,
// StoryQuestDef, Tier or Quests in whatever order suits it. Definitions added after a load take
// part only from the next load on.
class QuestManagerTest : public game::testing::SaveFixture {
protected:
    // Returns a reference into the live player data, so writes through it change what the manager
    // reads next. Writing a field this way announces nothing by itself; a test that needs
    // listeners to react must also trigger the notification.
    game::PlayerData& Record() { return Manager()->ActivePlayerData; }
    // The quest manager and the scene's (so far empty) quest lists.
    QuestManager* Quests() {
        // The flag keeps the rank table from being authored again on later calls, since nearly
        // each helper and test passes through here. Tests that compare rank points rely on this
        // table: 199 points is still rank 1, 200 is rank 2 and 400 is rank 3.
        if (!authored) AuthorRanks(*Manager());  // rank r + 1 from 200 r points
        authored = true;
        QuestManager* quests = QuestManager::Instance();
        if (!giver) giver = MakeObject("QuestGiver")->AddComponent<game::QuestGiver>();
        return quests;
    }
    // Adds a free mission to the giver's list and returns the definition by reference, so a test
    // can still set further requirements before the next load. List order matters: among equal
    // StoryMin values the earlier entry wins.
    QuestData& Mission(const std::string& id, const std::string& objective, int require, int storyMin = 0) {
        QuestData& d = defs.Make(id, objective, require);
        d.StoryMin = storyMin;
        // Must come before the push, because this call creates the giver that the next line
        // dereferences.
        Quests();
        giver->ListOfQuestData.push_back(&d);
        return d;
    }
    // Leaving out the last argument gives the start of a chain; otherwise the quest becomes
    // eligible only once the quest named by it is completed.
    QuestData& StoryQuestDef(const std::string& id, const std::string& objective, int require,
                             const std::string& after = "") {
        QuestData& d = defs.Make(id, objective, require);
        d.QuestIdRequirement = after;
        Quests();
        giver->ListOfStoryQuestData.push_back(&d);
        return d;
    }
    // A valueToCheck of -1 makes the achievement add up reported amounts. A value such as 3 makes
    // it a milestone, which gains one for a report whose value is 3 or more.
    QuestData& Tier(const std::string& id, const std::string& objective, int require, int valueToCheck,
                    const std::string& after = "") {
        QuestData& d = defs.Make(id, objective, require, valueToCheck);
        d.QuestIdRequirement = after;
        Quests();
        giver->ListOfAchievementData.push_back(&d);
        return d;
    }
    // Keeps the list's order, so comparing the result also checks that a replacement took the slot
    // of the quest it replaced.
    static std::vector<std::string> Ids(const std::vector<std::shared_ptr<Quest>>& list) {
        std::vector<std::string> ids;
        for (const auto& q : list) ids.push_back(q->Data->QuestId);
        return ids;
    }
    std::string ActiveMission(const std::string& objective) {
        QuestManager* quests = Quests();
        auto it = quests->ActiveQuestDict.find(objective);
        return it == quests->ActiveQuestDict.end() ? "" : it->second->Data->QuestId;
    }
    // The free-mission sets agree: the map, the list and the goals hold the same quests.
    void ExpectMissionSetsAgree() {
        QuestManager* quests = Quests();
        // The size checks come first because the loop indexes Goals with positions from Quests. A
        // failed ASSERT leaves only this helper, so the calling test carries on.
        ASSERT_EQ(quests->Quests.size(), quests->Goals.size());
        ASSERT_EQ(quests->Quests.size(), quests->ActiveQuestDict.size());
        for (size_t i = 0; i < quests->Quests.size(); ++i) {
            // Compares addresses, not contents: the goal list has to refer to the very Goal inside
            // the quest, or progress counted through one would not show in the other.
            EXPECT_EQ(quests->Goals[i].get(), &quests->Quests[i]->Goal);
            EXPECT_EQ(quests->ActiveQuestDict.at(quests->Quests[i]->Goal.TargetObjectiveId), quests->Quests[i]);
        }
    }

    // Owns the definitions. The giver's lists and each placed quest's Data hold plain pointers
    // into it, so it has to last for the whole test.
    game::testing::QuestDefinitions defs;
    game::QuestGiver* giver = nullptr;
    bool authored = false;
};

// One row holds the achievement before a report, the report's four arguments and the expected
// state afterwards. The live amount and the saved amount have separate columns because they are
// stored in different places.
struct AchievementCase {
    const char* what;
    int valueToCheck;  // of the definition, quest "A", objective "Goal"
    int require;
    int current;  // counted before
    bool completed;
    std::string reported;  // objective id of the report
    int amountToUpdate;
    int reportedValue;
    bool addAmount;
    int amount;  // the achievement's amount afterwards
    bool completedAfter;
    int saved;  // the saved quest record's amount afterwards
};

// Counting has no upper clamp: 4 plus 3 gives 7 against a requirement of 5. A milestone ignores
// the size of the report once its value is met, so a report of 7 against 3 adds just 1. Below the
// value, addAmount decides whether the amount is overwritten or left alone, and overwriting can
// turn 4 into 2.
TEST_F(QuestManagerTest, UpdateAchievementCountsByTheKindOfAchievement) {
    const std::vector<AchievementCase> cases = {
        {"another objective id", -1, 5, 1, false, "Other", 3, -1, false, 1, false, 1},
        {"completed already", -1, 5, 1, true, "Goal", 3, -1, false, 1, true, 1},
        {"counting adds the amount", -1, 5, 1, false, "Goal", 3, -1, false, 4, false, 4},
        {"counting completes on reaching", -1, 5, 4, false, "Goal", 3, -1, false, 7, true, 7},
        {"milestone reached counts one", 3, 2, 0, false, "Goal", 7, 7, false, 1, false, 1},
        {"milestone at its value counts one", 3, 1, 0, false, "Goal", 3, 3, false, 1, true, 1},
        {"milestone below without addAmount", 3, 1, 0, false, "Goal", 2, 2, false, 0, false, 0},
        {"milestone below with addAmount sets", 5, 5, 1, false, "Goal", 2, 2, true, 2, false, 2},
        {"milestone below with addAmount may lower", 5, 5, 4, false, "Goal", 2, 2, true, 2, false, 2},
    };
    QuestManager* quests = Quests();
    for (const AchievementCase& c : cases) {
        SCOPED_TRACE(c.what);
        game::PlayerData& record = Record();
        // Drops the previous row's record for "A", so the saved amount starts from this row's
        // value. The requirement of 100 in the new record is apart from the definition's own
        // requirement, which decides completion in these rows.
        record.QuestProgressList.clear();
        record.AddNewQuestProgress("A", 100);
        record.ChangeQuestProgress("A", c.current);
        quests->ActiveAchievementDict.clear();
        quests->AchievementList.clear();
        QuestData& d = defs.Make("A", "Goal", c.require, c.valueToCheck);
        auto q = defs.PlaceAchievement(*quests, d, c.current, c.completed);
        int raised = 0;
        // Checks that the event passes the same quest object that sits in the manager's sets, not
        // a copy of it.
        auto connection = quests->OnAchievementUpdate.Add([&](Quest& updated) {
            EXPECT_EQ(&updated, q.get());
            ++raised;
        });

        quests->UpdateAchievement(c.reported, c.amountToUpdate, c.reportedValue, c.addAmount);
        EXPECT_EQ(q->Goal.CurrentAmount, c.amount);
        EXPECT_EQ(q->Status == QuestStatus::Completed, c.completedAfter);
        EXPECT_EQ(record.CheckQuestProgress("A"), c.saved);
        // The event is expected once when the amount changes and not at all when a report is
        // ignored.
        EXPECT_EQ(raised, c.amount != c.current ? 1 : 0);
        // The lambda refers to q and raised of this iteration, so it has to be disconnected before
        // they go out of scope and the next row raises the event.
        quests->OnAchievementUpdate.Remove(connection);
    }
}

// In the first run 3 and 9 are below 10 and overwrite the amount, then the report of 10 adds one
// to 9 and completes it. In the second run 6 overwrites, but 10, 11 and 12 add one each, giving 7,
// 8 and 9, which is still short of the requirement.
TEST_F(QuestManagerTest, SRankShowsTheRunningCountThenCountsOneMorePerReport) {
    QuestManager* quests = Quests();
    struct Run {
        const char* what;
        std::vector<int> reports;  // S-rank stage counts, reported as (n, n, true)
        std::vector<int> amounts;  // the goal after each
        std::vector<bool> completed;
    };
    const std::vector<Run> runs = {
        {"nine becomes ten", {3, 9, 10}, {3, 9, 10}, {false, false, true}},
        {"a jump from six to ten", {6, 10, 11, 12}, {6, 7, 8, 9}, {false, false, false, false}},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.what);
        Record().QuestProgressList.clear();
        Record().AddNewQuestProgress("S", 10);
        quests->ActiveAchievementDict.clear();
        quests->AchievementList.clear();
        auto q = defs.PlaceAchievement(*quests, defs.Make("S", "S Rank", 10, 10));
        // The reports of one run build on each other, so the goal and the saved amount are
        // compared after each of them.
        for (size_t i = 0; i < r.reports.size(); ++i) {
            const int n = r.reports[i];
            quests->UpdateAchievement("S Rank", n, n, true);
            EXPECT_EQ(q->Goal.CurrentAmount, r.amounts[i]) << "report " << n;
            EXPECT_EQ(Record().CheckQuestProgress("S"), r.amounts[i]) << "report " << n;
            EXPECT_EQ(q->Status == QuestStatus::Completed, r.completed[i]) << "report " << n;
        }
    }
}

// With addAmount false, ranks 1 to 4 leave the amount at 0. Rank 5 meets the value, adds one and
// thereby fills the requirement of 1.
TEST_F(QuestManagerTest, AKnightRankMilestoneCompletesAtItsRank) {
    QuestManager* quests = Quests();
    Record().AddNewQuestProgress("Rank 5", 1);
    auto q = defs.PlaceAchievement(*quests, defs.Make("Rank 5", "Knight Rank", 1, 5));
    for (int rank = 1; rank <= 4; ++rank) quests->UpdateAchievement("Knight Rank", rank, rank, false);
    EXPECT_EQ(q->Goal.CurrentAmount, 0);
    EXPECT_EQ(q->Status, QuestStatus::Available);
    quests->UpdateAchievement("Knight Rank", 5, 5, false);
    EXPECT_EQ(q->Status, QuestStatus::Completed);
    EXPECT_EQ(Record().CheckQuestStatus("Rank 5"), QuestStatus::Completed);
}

TEST_F(QuestManagerTest, EligibilityNeedsStoryRankAndTheQuestBefore) {
    Quests();
    // The definition is not put into the giver's lists, because IsEligible is asked about it
    // directly. Only its requirement on an earlier quest changes from row to row.
    QuestData& d = defs.Make("Q", "Goal", 1);
    d.StoryMin = 3;
    d.KnightRankRequirement = 2;
    struct Case {
        const char* what;
        int story;
        int rankPoints;
        QuestStatus own;     // saved status of "Q"; NotAvailable = no record
        std::string before;  // QuestIdRequirement
        QuestStatus beforeStatus;
        bool eligible;
    };
    // Both minimums are inclusive: story 3 meets StoryMin 3, and 200 points meet rank 2 while 199
    // do not. A quest already running stays eligible, a completed one does not, and an earlier
    // quest without a record counts as not done.
    const std::vector<Case> cases = {
        {"all met", 3, 200, QuestStatus::NotAvailable, "", QuestStatus::NotAvailable, true},
        {"story below StoryMin", 2, 200, QuestStatus::NotAvailable, "", QuestStatus::NotAvailable, false},
        {"rank below the requirement", 5, 199, QuestStatus::NotAvailable, "", QuestStatus::NotAvailable, false},
        {"already available", 5, 400, QuestStatus::Available, "", QuestStatus::NotAvailable, true},
        {"completed", 5, 400, QuestStatus::Completed, "", QuestStatus::NotAvailable, false},
        {"the quest before is not done", 5, 400, QuestStatus::NotAvailable, "P", QuestStatus::Available, false},
        {"the quest before is unknown", 5, 400, QuestStatus::NotAvailable, "P", QuestStatus::NotAvailable, false},
        {"the quest before is done", 5, 400, QuestStatus::NotAvailable, "P", QuestStatus::Completed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::PlayerData& record = Record();
        record.QuestProgressList.clear();
        record.StoryProgression = c.story;
        record.RankPoint = c.rankPoints;
        if (c.own != QuestStatus::NotAvailable) {
            record.AddNewQuestProgress("Q", 1);
            // The record requires 1, so adding 1 completes it; this is how a row gets the
            // Completed status without setting it by hand.
            if (c.own == QuestStatus::Completed) record.UpdateQuestProgress("Q", 1);
        }
        if (c.beforeStatus != QuestStatus::NotAvailable) {
            record.AddNewQuestProgress("P", 1);
            if (c.beforeStatus == QuestStatus::Completed) record.UpdateQuestProgress("P", 1);
        }
        d.QuestIdRequirement = c.before;
        EXPECT_EQ(Quests()->IsEligible(&d), c.eligible);
    }
    // A null definition is a permitted argument and is simply not eligible.
    EXPECT_FALSE(Quests()->IsEligible(nullptr));
}

// At story 5 only "Slimes 3" qualifies for its objective. At story 8 both quests with StoryMin 7
// outrank it, while "Slimes 9" is still out of reach.
TEST_F(QuestManagerTest, OneMissionPerObjectiveIdTheHighestStoryMinFirstAmongEquals) {
    Mission("Slimes 3", "Kill Slime", 5, 3);
    Mission("Golems", "Kill Golem", 2, 0);
    Mission("Slimes 7", "Kill Slime", 5, 7);
    Mission("Slimes 7 too", "Kill Slime", 5, 7);
    Mission("Slimes 9", "Kill Slime", 5, 9);
    QuestManager* quests = Quests();
    Record().StoryProgression = 5;
    quests->LoadActiveQuest();
    EXPECT_EQ(Ids(quests->Quests), (std::vector<std::string>{"Slimes 3", "Golems"}));
    ExpectMissionSetsAgree();

    Record().StoryProgression = 8;
    quests->LoadActiveQuest();
    // Replaced in its place; the first of the two with StoryMin 7 wins.
    EXPECT_EQ(Ids(quests->Quests), (std::vector<std::string>{"Slimes 7", "Golems"}));
    ExpectMissionSetsAgree();
    // A reload with nothing new keeps the running quests as they are.
    quests->UpdateQuest("Kill Slime", 2);
    // Keeping the shared pointer lets the test tell an untouched quest from a new one built for
    // the same definition, which would have lost the 2 counted so far.
    auto running = quests->ActiveQuestDict.at("Kill Slime");
    quests->LoadActiveQuest();
    EXPECT_EQ(quests->ActiveQuestDict.at("Kill Slime"), running);
    EXPECT_EQ(running->Goal.CurrentAmount, 2);
}

TEST_F(QuestManagerTest, AMissionStartsFromItsSavedAmountAndCompletesInTheSave) {
    Mission("Slimes", "Kill Slime", 5);
    // The record is written before the load, since that is when the running quest takes its
    // starting amount from the save: 4 of 5 here, so one more report finishes it.
    Record().AddNewQuestProgress("Slimes", 5);
    Record().UpdateQuestProgress("Slimes", 4);
    QuestManager* quests = Quests();
    quests->LoadActiveQuest();
    auto q = quests->ActiveQuestDict.at("Kill Slime");
    EXPECT_EQ(q->Goal.CurrentAmount, 4);
    EXPECT_EQ(q->Status, QuestStatus::Available);
    std::vector<int> heard;
    quests->OnQuestUpdate.Add([&](Quest& updated) { heard.push_back(updated.Goal.CurrentAmount); });
    quests->UpdateQuest("Kill Slime", 1);
    EXPECT_EQ(q->Status, QuestStatus::Completed);
    EXPECT_EQ(Record().CheckQuestStatus("Slimes"), QuestStatus::Completed);
    EXPECT_EQ(Record().CheckQuestProgress("Slimes"), 5);
    // Completed: further reports change nothing.
    quests->UpdateQuest("Kill Slime", 1);
    EXPECT_EQ(q->Goal.CurrentAmount, 5);
    EXPECT_EQ(Record().CheckQuestProgress("Slimes"), 5);
    // One entry proves that the report after completion raised no event, besides leaving the
    // amount alone.
    EXPECT_EQ(heard, (std::vector<int>{5}));
    // Reports for ids without an active mission are ignored.
    quests->UpdateQuest("Kill Golem", 1);
    // A result of -1 means there is no record under that id, so the ignored report did not create
    // one either.
    EXPECT_EQ(Record().CheckQuestProgress("Kill Golem"), -1);
}

TEST_F(QuestManagerTest, AFinishedMissionGivesWayToItsSuccessorInItsPlace) {
    Mission("Golems", "Kill Golem", 3);
    Mission("Slimes 1", "Kill Slime", 1);
    QuestData& next = Mission("Slimes 2", "Kill Slime", 2);
    // At the first load "Slimes 1" is not completed, so this quest cannot compete for the
    // objective they share. Once it is completed, the next load finds it ineligible and its
    // successor eligible.
    next.QuestIdRequirement = "Slimes 1";  // same StoryMin as the one before
    QuestManager* quests = Quests();
    quests->LoadActiveQuest();
    EXPECT_EQ(Ids(quests->Quests), (std::vector<std::string>{"Golems", "Slimes 1"}));
    quests->UpdateQuest("Kill Slime", 1);
    quests->LoadActiveQuest();
    EXPECT_EQ(Ids(quests->Quests), (std::vector<std::string>{"Golems", "Slimes 2"}));
    ExpectMissionSetsAgree();
    // The successor begins at 0 and does not inherit the count of the quest it replaced, although
    // both listen to the same objective id.
    EXPECT_EQ(quests->ActiveQuestDict.at("Kill Slime")->Goal.CurrentAmount, 0);
    quests->UpdateQuest("Kill Slime", 1);
    EXPECT_EQ(Record().CheckQuestProgress("Slimes 2"), 1);

    // With nothing eligible to follow, the finished mission stays.
    quests->UpdateQuest("Kill Golem", 3);
    quests->LoadActiveQuest();
    EXPECT_EQ(Ids(quests->Quests), (std::vector<std::string>{"Golems", "Slimes 2"}));
    EXPECT_EQ(quests->ActiveQuestDict.at("Kill Golem")->Status, QuestStatus::Completed);
}

// Unlike the missions above, the story quest moves on within the report that completes it; the
// test calls no load between finishing "Story 1" and finding "Story 2" active.
TEST_F(QuestManagerTest, StoryQuestsFollowTheirChainAndACompletedOneCountsNoFurther) {
    StoryQuestDef("Story 1", "Stage 0 1", 1);
    StoryQuestDef("Story 2", "Stage 0 2", 2, "Story 1");
    QuestManager* quests = Quests();
    quests->LoadActiveQuest();
    ASSERT_TRUE(quests->StoryQuest);
    EXPECT_EQ(quests->StoryQuest->Data->QuestId, "Story 1");
    quests->UpdateStoryQuest("Stage 0 2", 1);  // not its objective
    EXPECT_EQ(quests->StoryQuest->Goal.CurrentAmount, 0);
    quests->UpdateStoryQuest("Stage 0 1", 1);
    EXPECT_EQ(Record().CheckQuestStatus("Story 1"), QuestStatus::Completed);
    ASSERT_TRUE(quests->StoryQuest);
    EXPECT_EQ(quests->StoryQuest->Data->QuestId, "Story 2");

    quests->UpdateStoryQuest("Stage 0 2", 2);
    // Holding the pointer lets the later checks show that neither a further report nor a reload
    // swaps the finished quest for a fresh one.
    auto last = quests->StoryQuest;
    EXPECT_EQ(last->Data->QuestId, "Story 2");  // nothing eligible after it: it stays
    EXPECT_EQ(last->Status, QuestStatus::Completed);
    quests->UpdateStoryQuest("Stage 0 2", 1);
    quests->LoadActiveQuest();
    EXPECT_EQ(quests->StoryQuest, last);
    EXPECT_EQ(last->Goal.CurrentAmount, 2);
    EXPECT_EQ(Record().CheckQuestProgress("Story 2"), 2);
}

// The mission and the story quest share an objective id on purpose: the submitted amount of 2 must
// reach the mission and leave the story quest at 0.
TEST_F(QuestManagerTest, KillsCountForMissionsOnlyAndEmptyIdsAreNeverReported) {
    Mission("Slimes", "Kill Slime", 3);
    StoryQuestDef("Story", "Kill Slime", 3);
    QuestManager* quests = Quests();
    quests->LoadActiveQuest();
    eng::GameObject* enemy = MakeObject("Slime");
    game::QuestObject* carried = enemy->AddComponent<game::QuestObject>();
    carried->ObjectiveId = "Kill Slime";
    carried->Amount = 2;
    carried->SubmitQuestObject();
    EXPECT_EQ(quests->ActiveQuestDict.at("Kill Slime")->Goal.CurrentAmount, 2);
    EXPECT_EQ(quests->StoryQuest->Goal.CurrentAmount, 0);
    carried->ObjectiveId = "";
    carried->SubmitQuestObject();
    EXPECT_EQ(quests->ActiveQuestDict.at("Kill Slime")->Goal.CurrentAmount, 2);
}

TEST_F(QuestManagerTest, TheNextTierComesOnlyAfterTheRewardOfTheOneBeforeIsClaimed) {
    Quests();
    // Set before the first load, because the milestone push that follows the load reads it. Rank 3
    // meets the first tier's value of 2 but not the second tier's 4.
    Record().RankPoint = 400;  // rank 3
    Tier("Rank 2", "Knight Rank", 1, 2);
    Tier("Rank 4", "Knight Rank", 1, 4, "Rank 2");
    Tier("Forge", "Upgrade Equipment Milestone", 1, 3);
    QuestManager* quests = Quests();
    quests->LoadActiveAchievement();
    // Tier one is active and already reached by the milestone push after the load.
    EXPECT_EQ(Ids(quests->AchievementList), (std::vector<std::string>{"Rank 2", "Forge"}));
    EXPECT_EQ(quests->ActiveAchievementDict.at("Knight Rank")->Status, QuestStatus::Completed);
    EXPECT_EQ(quests->ActiveAchievementDict.at("Upgrade Equipment Milestone")->Status, QuestStatus::Available);

    quests->LoadActiveAchievement();  // completed but not claimed: tier two waits
    EXPECT_EQ(Ids(quests->AchievementList), (std::vector<std::string>{"Rank 2", "Forge"}));

    // Claiming is what separates this load from the previous one; completion alone was not enough
    // to bring in the second tier.
    Record().ClaimQuestReward("Rank 2");
    quests->LoadActiveAchievement();
    EXPECT_EQ(Ids(quests->AchievementList), (std::vector<std::string>{"Rank 4", "Forge"}));
    auto tierTwo = quests->ActiveAchievementDict.at("Knight Rank");
    // List and map must hold the same object, and the new tier has to take slot 0 instead of going
    // behind "Forge".
    EXPECT_EQ(quests->AchievementList[0], tierTwo);
    EXPECT_EQ(tierTwo->Status, QuestStatus::Available);
    EXPECT_EQ(tierTwo->Goal.CurrentAmount, 0);

    // Raises the points from 400 to 600. No further load is needed, as the rank rise itself
    // reaches the active achievement and completes it.
    Manager()->AddKnightPoint(200);  // rank 4
    EXPECT_EQ(tierTwo->Status, QuestStatus::Completed);
    EXPECT_EQ(Record().CheckQuestStatus("Rank 4"), QuestStatus::Completed);
}

TEST_F(QuestManagerTest, TheMilestonePushReportsRankScoresArmorAndStory) {
    Quests();
    game::PlayerData& record = Record();
    record.RankPoint = 600;  // rank 4
    record.ArmorLevel = 7;
    record.StoryProgression = 12;
    // Three of the four stages get a 5 as their third argument and one gets a 4; the expected
    // S-rank total of 3 shows that the 4 is not counted.
    record.UpdateStageScore(0, 1, 5, 0);
    record.UpdateStageScore(0, 2, 5, 1);
    record.UpdateStageScore(1, 1, 5, 0);
    record.UpdateStageScore(1, 2, 4, 0);
    // The requirements of 100 lie far above the reported values, so nothing completes and the
    // amounts can be compared directly.
    Tier("Rank", "Knight Rank", 100, -1);
    Tier("S", "S Rank", 100, 50);
    Tier("S Forest", "S Rank Forest", 100, 50);
    Tier("Armor", "Upgrade Equipment Milestone", 100, -1);
    Tier("Story", "Clear Story", 100, -1);
    QuestManager* quests = Quests();
    quests->LoadActiveAchievement();
    auto amount = [&](const char* id) { return quests->ActiveAchievementDict.at(id)->Goal.CurrentAmount; };
    // Counting ones add each push's value once (only the push after the load finds them);
    // the S-rank milestones below their threshold show the count.
    EXPECT_EQ(amount("Knight Rank"), 4);
    EXPECT_EQ(amount("S Rank"), 3);
    EXPECT_EQ(amount("S Rank Forest"), 2);
    EXPECT_EQ(amount("Upgrade Equipment Milestone"), 7);
    EXPECT_EQ(amount("Clear Story"), 12);
}

TEST_F(QuestManagerTest, QuestProgressIsWrittenIntoTheSaveFile) {
    Mission("Slimes", "Kill Slime", 5);
    QuestManager* quests = Quests();
    quests->LoadActiveQuest();
    quests->UpdateQuest("Kill Slime", 3);
    Manager()->Save();
    // Reads the record back from the file, so the checks below cover what was written and not the
    // manager's state in memory. The two ASSERTs guard the dereference and the access to the first
    // entry.
    std::optional<game::PlayerData> saved = FileRecord();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->QuestProgressList.size(), 1u);
    const game::QuestProgress& p = saved->QuestProgressList[0];
    EXPECT_EQ(p.QuestId, "Slimes");
    EXPECT_EQ(p.Status, QuestStatus::Available);
    EXPECT_EQ(p.CurrentAmount, 3);
    EXPECT_EQ(p.RequirementAmount, 5);
    EXPECT_FALSE(p.HasClaimReward);
}

// After the first explicit load, the test calls no load itself: changes in the mission list come
// from the giver reacting to story progress and data updates.
TEST_F(QuestManagerTest, TheQuestGiverReloadsOnStoryChangesAndRankRises) {
    Quests();
    Mission("Later", "Kill Golem", 1, 1);
    QuestData& ranked = Mission("Ranked", "Kill Slime", 1);
    ranked.KnightRankRequirement = 3;
    QuestManager* quests = Quests();
    game::StoryTracker* story = game::StoryTracker::Instance();
    ASSERT_TRUE(story->LoadStoryText(R"({"0": "Prologue"})", "test"));
    quests->LoadActiveQuest();
    EXPECT_TRUE(quests->Quests.empty());

    // Meeting the objective for story step 0 moves the progression to 1, which is the StoryMin of
    // "Later". "Ranked" still lacks its rank.
    story->EvaluateObjective("Prologue");
    EXPECT_EQ(Ids(quests->Quests), (std::vector<std::string>{"Later"}));

    Manager()->ActivePlayerData.RankPoint = 400;  // rank 3, seen at the next data update
    Manager()->NotifyDataUpdate();
    EXPECT_EQ(Ids(quests->Quests), (std::vector<std::string>{"Later", "Ranked"}));

    // Disabled, it hears nothing.
    giver->SetEnabled(false);
    // Already eligible at the current progression of 1, so only the disabled giver keeps it from
    // being loaded when the story advances.
    Mission("Late", "Kill Bat", 1, 1);
    ASSERT_TRUE(story->LoadStoryText(R"({"1": "Chapter One"})", "test"));
    story->EvaluateObjective("Chapter One");
    // Confirms that the story did advance, so the missing mission is due to the giver and not to
    // an objective that failed to match.
    EXPECT_EQ(Record().StoryProgression, 2);
    EXPECT_EQ(quests->ActiveQuestDict.count("Kill Bat"), 0u);
}

TEST_F(QuestManagerTest, AcceptingAQuestCopiesTheGoalWithNothingCounted) {
    QuestData& d = defs.Make("Q", "Kill Slime", 4);
    d.Goal.Goal = game::GoalType::Others;
    d.Goal.CurrentAmount = 3;  // the template's own count is never taken over
    Quest q;
    // Data has to be set before accepting, because the goal is copied from it at that point.
    q.Data = &d;
    q.OnQuestAccepted();
    EXPECT_EQ(q.Status, QuestStatus::Available);
    EXPECT_EQ(q.Goal.Goal, game::GoalType::Others);
    EXPECT_EQ(q.Goal.RequireAmount, 4);
    EXPECT_EQ(q.Goal.TargetObjectiveId, "Kill Slime");
    EXPECT_EQ(q.Goal.CurrentAmount, 0);
    EXPECT_FALSE(q.Goal.IsReached());
    // Reaching the amount and being completed are separate steps: UpdateAmount makes IsReached
    // true, and OnQuestCompleted then sets the status.
    q.Goal.UpdateAmount(4);
    EXPECT_TRUE(q.Goal.IsReached());
    q.OnQuestCompleted();
    EXPECT_EQ(q.Status, QuestStatus::Completed);
}

// Two steps with both the key held and an objective set give a count of 2 in each quest. The step
// before the objective is set and the one after the release add nothing. The requirement of 10
// keeps both quests running throughout.
TEST_F(QuestManagerTest, TheDeveloperKeyPushesItsObjectiveToTheStoryQuestAndTheMissions) {
    eng::Settings::SetDeveloperKeys(true);
    Mission("Slimes", "Kill Slime", 10);
    StoryQuestDef("Story", "Kill Slime", 10);
    QuestManager* quests = Quests();
    quests->LoadActiveQuest();
    eng::InputSource::PressKey(eng::KeyCode::Q);
    Step();  // nothing to push yet
    quests->FinishQuestObjective = "Kill Slime";
    Step();
    Step();
    eng::InputSource::ReleaseKey(eng::KeyCode::Q);
    Step();
    EXPECT_EQ(quests->ActiveQuestDict.at("Kill Slime")->Goal.CurrentAmount, 2);
    EXPECT_EQ(quests->StoryQuest->Goal.CurrentAmount, 2);
}

// Loading before a text is assigned leaves the grid empty. Afterwards the grid is compared with
// the splitter's own result, so this test pins that the generator passes its text through
// unchanged, not how cells are laid out.
TEST_F(QuestManagerTest, TheGeneratorOnlySplitsItsText) {
    eng::TextAsset csv("Quests", "a,b\nc");
    game::QuestGenerator* generator = MakeObject("Generator")->AddComponent<game::QuestGenerator>();
    generator->LoadCSV();
    EXPECT_TRUE(generator->Grid.empty());
    generator->QuestCSV = &csv;
    generator->LoadCSV();
    EXPECT_EQ(generator->Grid, game::CSVReader::SplitCsvGrid("a,b\nc"));
}

}  // namespace
