#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/story/QuestManager.h"
#include "tests/game/core/SaveFixture.h"

namespace {

using game::ActiveAchievement;
using game::QuestManager;

class QuestManagerTest : public game::testing::SaveFixture {};

struct AchievementCase {
    const char* what;
    ActiveAchievement start;  // quest "A", objective "Goal"
    std::string reported;     // objective id of the report
    int amountToUpdate;
    int valueToCheck;
    bool addAmount;
    int amount;     // the achievement's amount afterwards
    bool completed;
    int saved;      // the saved quest record's amount afterwards
};

TEST_F(QuestManagerTest, UpdateAchievementCountsByTheKindOfAchievement) {
    auto make = [](int valueToCheck, int require, int current, bool completed) {
        return ActiveAchievement{"A", "Goal", valueToCheck, require, current, completed};
    };
    const std::vector<AchievementCase> cases = {
        {"another objective id", make(-1, 5, 1, false), "Other", 3, -1, false, 1, false, 1},
        {"completed already", make(-1, 5, 1, true), "Goal", 3, -1, false, 1, true, 1},
        {"counting adds the amount", make(-1, 5, 1, false), "Goal", 3, -1, false, 4, false, 4},
        {"counting completes on reaching", make(-1, 5, 4, false), "Goal", 3, -1, false, 7, true, 7},
        {"milestone reached counts one", make(3, 2, 0, false), "Goal", 7, 7, false, 1, false, 1},
        {"milestone at its value counts one", make(3, 1, 0, false), "Goal", 3, 3, false, 1, true, 1},
        {"milestone below without addAmount", make(3, 1, 0, false), "Goal", 2, 2, false, 0, false, 0},
        {"milestone below with addAmount sets", make(5, 5, 1, false), "Goal", 2, 2, true, 2, false, 2},
        {"milestone below with addAmount may lower", make(5, 5, 4, false), "Goal", 2, 2, true, 2, false, 2},
    };
    game::DataManager* data = Manager();
    QuestManager* quests = QuestManager::Instance();
    for (const AchievementCase& c : cases) {
        SCOPED_TRACE(c.what);
        game::PlayerData& record = data->ActivePlayerData;
        record.QuestProgressList.clear();
        record.AddNewQuestProgress("A", 100);
        record.ChangeQuestProgress("A", c.start.CurrentAmount);
        quests->ActiveAchievementDict.clear();
        quests->AddActiveAchievement(c.start);

        quests->UpdateAchievement(c.reported, c.amountToUpdate, c.valueToCheck, c.addAmount);
        const ActiveAchievement& now = quests->ActiveAchievementDict.at("Goal");
        EXPECT_EQ(now.CurrentAmount, c.amount);
        EXPECT_EQ(now.Completed, c.completed);
        EXPECT_EQ(record.CheckQuestProgress("A"), c.saved);
    }
}

TEST_F(QuestManagerTest, OneActiveAchievementPerObjectiveId) {
    QuestManager* quests = QuestManager::Instance();
    quests->AddActiveAchievement({"Tier 1", "Knight Rank", 5, 1, 0, false});
    quests->AddActiveAchievement({"Tier 2", "Knight Rank", 10, 1, 0, false});
    ASSERT_EQ(quests->ActiveAchievementDict.size(), 1u);
    EXPECT_EQ(quests->ActiveAchievementDict.at("Knight Rank").QuestId, "Tier 2");
}

}  // namespace
