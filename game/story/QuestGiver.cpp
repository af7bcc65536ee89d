/*
 * Drives the quest manager's reloads from the outside: story changes reload at once, while data
 * updates pass through a rank filter first. The rank stored on enable is the baseline for that
 * filter, and each rise moves it up.
 */
#include "game/story/QuestGiver.h"

#include "game/core/DataManager.h"
#include "game/story/QuestManager.h"
#include "game/story/StoryTracker.h"

namespace game {

void QuestGiver::OnEnable() {
    Singleton<QuestGiver>::OnEnable();
    DataManager* data = DataManager::Instance();
    // Stored before subscribing, so a later data update with an unchanged rank causes no second
    // reload.
    if (data) _currentKnightRank = data->GetKnightRank();
    CheckQuestList();
    if (StoryTracker* story = StoryTracker::Instance()) story->OnStoryChange.Add(this, &QuestGiver::CheckQuestList);
    if (data) data->OnDataUpdate.Add(this, &QuestGiver::CheckQuestListOnDataUpdate);
}

void QuestGiver::OnDisable() {
    Singleton<QuestGiver>::OnDisable();
    if (StoryTracker* story = StoryTracker::TryGetInstance()) story->OnStoryChange.Remove(this, &QuestGiver::CheckQuestList);
    if (DataManager* data = DataManager::TryGetInstance())
        data->OnDataUpdate.Remove(this, &QuestGiver::CheckQuestListOnDataUpdate);
}

void QuestGiver::CheckQuestList() {
    QuestManager* quests = QuestManager::Instance();
    if (!quests) return;
    quests->LoadActiveQuest();
    quests->LoadActiveAchievement();
}

void QuestGiver::CheckQuestListOnDataUpdate(PlayerData&) {
    DataManager* data = DataManager::TryGetInstance();
    if (!data) return;
    const int rank = data->GetKnightRank();
    if (rank <= _currentKnightRank) return;
    // With 3 stored, an update at rank 3 returns above; rank 4 is stored and reloads. Storing
    // first means an update raised during the reload finds nothing new.
    _currentKnightRank = rank;
    CheckQuestList();
}

void QuestGiver::Reflect(eng::TypeBuilder<QuestGiver>& b) {
    b.Field("ListOfAchievementData", &QuestGiver::ListOfAchievementData)
        .Field("ListOfStoryQuestData", &QuestGiver::ListOfStoryQuestData)
        .Field("ListOfQuestData", &QuestGiver::ListOfQuestData)
        .Method("CheckQuestList", &QuestGiver::CheckQuestList);
}

ENG_REGISTER(QuestGiver, eng::Behaviour)

}  // namespace game
