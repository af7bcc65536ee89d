#pragma once
#include <map>
#include <string>

#include "engine/reflect/TypeBuilder.h"
#include "game/core/PersistentSingleton.h"
#include "game/story/ActiveAchievement.h"

namespace game {

// The persistent quest manager. So far it only counts reports toward active achievements,
// which is what the data manager's knight-rank reports need. Quest definitions, free
// missions, the story quest, rewards and building the active sets from the scene's quest
// lists come with the quest screens; until then achievements are added with
// AddActiveAchievement.
class QuestManager : public PersistentSingleton<QuestManager> {
public:
    // Active achievements keyed by their objective id; at most one per id.
    std::map<std::string, ActiveAchievement> ActiveAchievementDict;

    // Makes the achievement the active one of its objective id, replacing any before it.
    void AddActiveAchievement(const ActiveAchievement& achievement);

    // Counts a report toward the active achievement of objectiveId, if there is one that is
    // not completed. A counting achievement adds amountToUpdate. A milestone counts one when
    // valueToCheck reaches its ValueToCheck; below it, only with addAmount the amount becomes
    // amountToUpdate. The saved quest record follows every change.
    void UpdateAchievement(const std::string& objectiveId, int amountToUpdate, int valueToCheck, bool addAmount);

    static void Reflect(eng::TypeBuilder<QuestManager>& b);
};

}  // namespace game
