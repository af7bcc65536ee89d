#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/core/PersistentSingleton.h"
#include "game/story/Quest.h"

namespace game {

// Routes reported objective ids to the active quests of three kinds: free missions (one
// per objective id), the story quest, and achievements (one tier per objective id). It
// counts, completes and writes the progress into the save's quest records; rewards are the
// boards' business. The active sets are built from the scene's QuestGiver and are only
// ever grown or replaced in place.
class QuestManager : public PersistentSingleton<QuestManager> {
public:
    // Reported by the developer key.
    std::string FinishQuestObjective;
    // Free missions by their goal's objective id; the same quests as Quests.
    std::map<std::string, std::shared_ptr<Quest>> ActiveQuestDict;
    // None until a story quest was eligible.
    std::shared_ptr<Quest> StoryQuest;
    // Free missions in the order they became active.
    std::vector<std::shared_ptr<Quest>> Quests;
    std::vector<std::shared_ptr<Quest>> AchievementList;
    // Goals[i] is the running goal of Quests[i].
    std::vector<std::shared_ptr<QuestGoal>> Goals;
    // A free mission or the story quest advanced.
    eng::Event<Quest&> OnQuestUpdate;
    eng::Event<Quest&> OnAchievementUpdate;
    // Achievements by their goal's objective id; the same quests as AchievementList.
    std::map<std::string, std::shared_ptr<Quest>> ActiveAchievementDict;

    void OnEnable() override;
    void Update() override;

    // Counts a report toward the active free mission of that id, unless it is completed.
    void UpdateQuest(const std::string& objectiveId, int amountToUpdate);
    // Counts a report toward the story quest when its goal names that id and it is not
    // completed; completing it brings in the next eligible story quest.
    void UpdateStoryQuest(const std::string& objectiveId, int amountToAdd);
    // Counts a report toward the active achievement of that id, unless it is completed. A
    // counting achievement adds amountToUpdate. A milestone counts one when valueToCheck
    // reaches its ValueToCheck; below it, only with addAmount the amount becomes
    // amountToUpdate.
    void UpdateAchievement(const std::string& objectiveId, int amountToUpdate, int valueToCheck, bool addAmount);

    // Free missions and the story quest from the scene's QuestGiver; nothing without one.
    void LoadActiveQuest();
    // Achievement tiers from the scene's QuestGiver, with the milestones pushed before and after.
    void LoadActiveAchievement();
    void ReloadStoryQuest();
    // Reports the current knight rank, S-rank counts, armor level and story progression.
    void CheckAchievementProgress();

    // Whether a definition may be active for the current save.
    bool IsEligible(const QuestData* data) const;

    static void Reflect(eng::TypeBuilder<QuestManager>& b);

private:
    // A new active quest for the definition, carrying its saved amount (a record is added
    // when the save has none).
    std::shared_ptr<Quest> Activate(QuestData& data);
    void ReplaceQuest(const std::shared_ptr<Quest>& old, const std::shared_ptr<Quest>& replacement);
    // Raise, complete on reaching the goal, and save, after one counted change.
    void Counted(Quest& quest, eng::Event<Quest&>& raised, int savedAmount, bool replaceSaved);
};

}  // namespace game
