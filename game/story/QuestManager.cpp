#include "game/story/QuestManager.h"

#include "game/core/DataManager.h"

namespace game {
namespace {

PlayerData* LiveRecord() {
    DataManager* data = DataManager::Instance();
    return data ? &data->ActivePlayerData : nullptr;
}

}  // namespace

void QuestManager::AddActiveAchievement(const ActiveAchievement& achievement) {
    ActiveAchievementDict[achievement.TargetObjectiveId] = achievement;
}

void QuestManager::UpdateAchievement(const std::string& objectiveId, int amountToUpdate, int valueToCheck,
                                     bool addAmount) {
    auto it = ActiveAchievementDict.find(objectiveId);
    if (it == ActiveAchievementDict.end() || it->second.Completed) return;
    ActiveAchievement& q = it->second;

    int savedAmount = 0;
    bool replaceSaved = false;
    if (q.ValueToCheck < 0) {
        q.CurrentAmount += amountToUpdate;
        savedAmount = amountToUpdate;
    } else if (valueToCheck >= q.ValueToCheck) {
        q.CurrentAmount += 1;
        savedAmount = 1;
    } else if (addAmount) {
        q.CurrentAmount = amountToUpdate;
        savedAmount = amountToUpdate;
        replaceSaved = true;
    } else {
        return;
    }
    if (q.IsReached()) q.Completed = true;
    if (PlayerData* record = LiveRecord()) {
        if (replaceSaved) {
            record->ChangeQuestProgress(q.QuestId, savedAmount);
        } else {
            record->UpdateQuestProgress(q.QuestId, savedAmount);
        }
    }
}

void QuestManager::Reflect(eng::TypeBuilder<QuestManager>&) {}

ENG_REGISTER(QuestManager, eng::Behaviour)

}  // namespace game
