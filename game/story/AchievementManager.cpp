/*
 * Each accepted quest goes into a list, which serves the duplicate check, and a map by objective
 * id, which routes reported amounts; both hold the same Quest object, so progress appears in both.
 */
#include "game/story/AchievementManager.h"

namespace game {

void AchievementManager::AcceptAchievement(std::shared_ptr<Quest> quest) {
    if (!quest || !quest->Data) return;
    for (const std::shared_ptr<Quest>& held : AchievementList) {
        if (held->Data && held->Data->QuestId == quest->Data->QuestId) return;
    }
    // Copied here and moved only on the next line; the other order would read the goal through an
    // emptied pointer.
    _achievementDict[quest->Goal.TargetObjectiveId].push_back(quest);
    AchievementList.push_back(std::move(quest));
}

void AchievementManager::UpdateAchievement(const std::string& objectiveId, int amountToUpdate) {
    auto found = _achievementDict.find(objectiveId);
    if (found == _achievementDict.end()) return;
    // Appending to the map's own vector mid-loop could invalidate its iterators. A tier accepted
    // during the loop gets nothing from this report.
    const std::vector<std::shared_ptr<Quest>> tiers = found->second;  // a listener may accept more
    std::shared_ptr<Quest> firstOpen;
    for (const std::shared_ptr<Quest>& quest : tiers) {
        if (quest->Status == QuestStatus::Completed) continue;
        // Picked before the amount is added, so a tier this report completes is still the one
        // announced.
        if (!firstOpen) firstOpen = quest;
        quest->Goal.AddAmount(amountToUpdate);
        if (quest->Goal.IsReached()) quest->OnQuestCompleted();
    }
    if (firstOpen) OnAchievementUpdate.Raise(*firstOpen);
}

void AchievementManager::Reflect(eng::TypeBuilder<AchievementManager>& b) {
    b.Method("LoadAchievementDatabase", &AchievementManager::LoadAchievementDatabase);
}

ENG_REGISTER(AchievementManager, eng::Behaviour)

}  // namespace game
