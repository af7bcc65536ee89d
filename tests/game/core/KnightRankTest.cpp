/*
 * Checks how knight points turn into a rank, a stage and a title, and when a rise is reported to
 * the quests. AddKnightPoint is the entry point: it clamps the total, updates the stored rank and
 * reports a rise to the QuestManager. Two rank figures exist side by side, the one GetKnightRank
 * computes and the plain one in the player data, and they differ at thresholds and under a cap.
 * The tests set RankPoint directly to choose a starting total.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/story/QuestManager.h"
#include "tests/game/core/SaveFixture.h"
#include "tests/game/story/QuestDefinitions.h"

namespace {

using game::DataManager;

class KnightRank : public game::testing::SaveFixture {
protected:
    // The tests rely on these round figures, so a change to the authored ranks shifts the expected
    // numbers throughout.
    DataManager* Ranked() {
        DataManager* m = Manager();
        AuthorRanks(*m);  // ten ranks over 2000 points: rank r + 1 from 200 r points
        return m;
    }
};

// The computed rank is points / 200 rounded down, plus 1, up to the cap; the stored one matches
// points / 200 rounded up. At 400 points they are 3 and 2, at 401 both would be 3.
struct RankCase {
    int points;
    int rank;       // GetKnightRank
    int plainRank;  // the stored KnightRank: not raised at a threshold, not capped
};

TEST_F(KnightRank, RankAtAndAroundTheThresholds) {
    const std::vector<RankCase> cases = {
        {0, 1, 0},      {1, 1, 1},      {199, 1, 1},    {200, 2, 1},    {201, 2, 2},
        {399, 2, 2},    {400, 3, 2},    {1000, 6, 5},   {1799, 9, 9},   {1800, 10, 9},
        {1801, 10, 10}, {1999, 10, 10}, {2000, 10, 10},
    };
    DataManager* m = Ranked();
    for (const RankCase& c : cases) {
        SCOPED_TRACE("points " + std::to_string(c.points));
        EXPECT_EQ(m->CalculateRankFromPoint(c.points), c.rank);
        // Points are added to the current total, so it is reset to make the added amount the total
        // of this case.
        m->ActivePlayerData.RankPoint = 0;
        m->AddKnightPoint(c.points);
        EXPECT_EQ(m->ActivePlayerData.RankPoint, c.points);
        EXPECT_EQ(m->GetKnightRank(), c.rank);
        EXPECT_EQ(m->ActivePlayerData.KnightRank, c.plainRank);
    }
}

TEST_F(KnightRank, TheRankStopsAtMaxKnightRankButThePlainRankDoesNot) {
    DataManager* m = Ranked();
    // The cap binds from 800 points on: 1500 / 200 gives 7, plus 1 is 8, held at 5, while the
    // stored rank still becomes 8.
    m->MaxKnightRank = 5;
    const std::vector<RankCase> cases = {{799, 4, 4}, {800, 5, 4}, {1000, 5, 5}, {1500, 5, 8}, {2000, 5, 10}};
    for (const RankCase& c : cases) {
        SCOPED_TRACE("points " + std::to_string(c.points));
        m->ActivePlayerData.RankPoint = 0;
        m->AddKnightPoint(c.points);
        EXPECT_EQ(m->GetKnightRank(), c.rank);
        EXPECT_EQ(m->ActivePlayerData.KnightRank, c.plainRank);
    }
}

// The stage is rank / 5 + 1, kept within 1 to 5. Rank 14 gives 2 + 1 = 3, rank 25 would give 6 and
// is held at 5, and a negative rank falls back to 1.
TEST_F(KnightRank, RankStagesGoByFives) {
    const std::vector<std::pair<int, int>> cases = {{-1, 1}, {0, 1},  {4, 1},  {5, 2},  {9, 2},  {10, 3},
                                                    {14, 3}, {15, 4}, {19, 4}, {20, 5}, {25, 5}, {99, 5}};
    DataManager* m = Ranked();
    for (const auto& [rank, stage] : cases) EXPECT_EQ(m->GetRankStage(rank), stage) << "rank " << rank;
}

// The name is optional because an empty title list has no answer to give.
struct NameCase {
    std::vector<std::string> titles;
    int rank;
    std::optional<std::string> name;
};

// The stage is used as a zero-based index, so entry 0 is passed over: rank 10 is stage 3 and picks
// "Captain". An index past the end falls back to the last title, as with three titles at rank 10.
// That is also why a single title is shown although it is entry 0.
TEST_F(KnightRank, RankNamesAreIndexedByStageAndTheFirstIsNeverShown) {
    const std::vector<std::string> six = {"Unused", "Squire", "Knight", "Captain", "Paladin", "Champion"};
    const std::vector<std::string> three = {"Unused", "Squire", "Knight"};
    const std::vector<NameCase> cases = {
        {six, 0, "Squire"},    {six, 4, "Squire"},    {six, 5, "Knight"},      {six, 10, "Captain"},
        {six, 15, "Paladin"},  {six, 20, "Champion"}, {six, 25, "Champion"},   {three, 0, "Squire"},
        {three, 5, "Knight"},  {three, 10, "Knight"}, {three, 20, "Knight"},   {{"Only"}, 0, "Only"},
        {{}, 0, std::nullopt}, {{}, 20, std::nullopt},
    };
    DataManager* m = Ranked();
    for (const NameCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.titles.size()) + " titles, rank " + std::to_string(c.rank));
        m->RankNameEachLevel = c.titles;
        EXPECT_EQ(m->GetRankName(c.rank), c.name);
    }
}

TEST_F(KnightRank, AddedPointsStayWithinZeroAndTheMaximum) {
    DataManager* m = Ranked();
    m->ActivePlayerData.RankPoint = 100;
    // 100 - 500 would be -400; the total stops at 0, and the stored rank drops with it.
    m->AddKnightPoint(-500);
    EXPECT_EQ(m->ActivePlayerData.RankPoint, 0);
    EXPECT_EQ(m->ActivePlayerData.KnightRank, 0);
    m->ActivePlayerData.RankPoint = 100;
    m->AddKnightPoint(5000);
    EXPECT_EQ(m->ActivePlayerData.RankPoint, 2000);
    EXPECT_EQ(m->ActivePlayerData.KnightRank, 10);
    m->AddKnightPoint(2147483647);  // no overflow past the maximum
    EXPECT_EQ(m->ActivePlayerData.RankPoint, 2000);
}

TEST_F(KnightRank, ARankRiseIsReportedOnceWithTheNewRank) {
    DataManager* m = Ranked();
    game::QuestManager* quests = game::QuestManager::Instance();
    // A milestone counting every report from rank 2 on, and a counter of reported ranks.
    m->ActivePlayerData.AddNewQuestProgress("Rank Milestone", 10);
    game::testing::QuestDefinitions defs;
    defs.PlaceAchievement(*quests, defs.Make("Rank Milestone", "Knight Rank", 10, 2));
    // Listens for another objective and must stay at 0 to the end.
    defs.PlaceAchievement(*quests, defs.Make("Other", "Something Else", 10));
    // The cases run in sequence on one running total, so their order matters and each amount
    // depends on the ones before.
    struct Add {
        int point;
        int rank;
        int milestone;  // reports counted so far
    };
    // Starts in rank 1, 50 points short of rank 2. Setting the field directly reports nothing.
    m->ActivePlayerData.RankPoint = 150;
    const std::vector<Add> adds = {
        {50, 2, 1},    // 150 -> 200 reaches rank 2: one report
        {100, 2, 1},   // within rank 2: none
        {-300, 1, 1},  // down to rank 1: none
        {399, 2, 2},   // 0 -> 399: rank 2 again
        {1, 3, 3},     // exactly the threshold of rank 3
        {1601, 10, 4}, // several ranks at once still report once
        {50, 10, 4},   // already at the top
    };
    for (const Add& a : adds) {
        SCOPED_TRACE("add " + std::to_string(a.point));
        m->AddKnightPoint(a.point);
        EXPECT_EQ(m->GetKnightRank(), a.rank);
        // The goal's live count and the progress kept in the player data must move together, so
        // both are compared.
        EXPECT_EQ(quests->ActiveAchievementDict.at("Knight Rank")->Goal.CurrentAmount, a.milestone);
        EXPECT_EQ(m->ActivePlayerData.CheckQuestProgress("Rank Milestone"), a.milestone);
    }
    EXPECT_EQ(quests->ActiveAchievementDict.at("Something Else")->Goal.CurrentAmount, 0);
}

TEST_F(KnightRank, TheReportCarriesTheNewRankAsItsAmount) {
    DataManager* m = Ranked();
    game::QuestManager* quests = game::QuestManager::Instance();
    // A counting achievement adds what it is given: the new rank.
    game::testing::QuestDefinitions defs;
    // Made without the minimum rank used for the milestone, so the reported amounts add up instead
    // of being counted one by one.
    defs.PlaceAchievement(*quests, defs.Make("Rank Sum", "Knight Rank", 1000));
    m->AddKnightPoint(200);  // rank 1 -> 2
    EXPECT_EQ(quests->ActiveAchievementDict.at("Knight Rank")->Goal.CurrentAmount, 2);
    // The total is now 1200, and 1200 / 200 + 1 = 7. Added to the earlier 2 this makes 9; counting
    // reports would give 2, and adding the ranks gained would give 6.
    m->AddKnightPoint(1000);  // rank 2 -> 7
    EXPECT_EQ(quests->ActiveAchievementDict.at("Knight Rank")->Goal.CurrentAmount, 9);
}

TEST_F(KnightRank, AMaximumOfZeroOrLessHoldsNoPointsInsteadOfDividingByIt) {
    DataManager* m = Ranked();
    // Zero would be a division by zero and a negative maximum an upside-down range; both have to
    // end at no points and rank 1, even for 1200 points asked about directly.
    for (int maxExp : {0, -5}) {
        SCOPED_TRACE("maximum " + std::to_string(maxExp));
        m->KnightPointMaxExp = maxExp;
        m->ActivePlayerData.RankPoint = 0;
        m->AddKnightPoint(500);
        EXPECT_EQ(m->ActivePlayerData.RankPoint, 0);
        EXPECT_EQ(m->ActivePlayerData.KnightRank, 0);
        EXPECT_EQ(m->GetKnightRank(), 1);
        EXPECT_EQ(m->CalculateRankFromPoint(1200), 1);
    }
    // One message covers both maxima and the repeated calls, so a bad setting does not flood the
    // log.
    EXPECT_EQ(log.Count("DataManager: KnightPointMaxExp must be above 0"), 1);
}

}  // namespace
