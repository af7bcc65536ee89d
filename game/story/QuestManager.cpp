/*
 * Keeps the active free missions, story quest and achievement tiers in step with the giver's
 * definitions and the saved record, and counts reported progress on them. Loading filters
 * definitions by eligibility, builds quests that resume from their saved amounts and places them
 * by objective id. The update methods match that id, change the goal's count, notify listeners,
 * save the progress and complete the quest once its goal is reached. Free missions also sit in
 * Quests and Goals, whose positions must match.
 */
#include "game/story/QuestManager.h"

#include <algorithm>

#include "engine/platform/Input.h"
#include "game/core/DataManager.h"
#include "game/story/ObjectiveIds.h"
#include "game/story/QuestGiver.h"

namespace game {
namespace {

// Borrowed from the data manager, which owns the record; null without a manager, so callers test
// it.
PlayerData* LiveRecord() {
    DataManager* data = DataManager::Instance();
    return data ? &data->ActivePlayerData : nullptr;
}

// The running goal of a quest, owned with the quest itself.
std::shared_ptr<QuestGoal> GoalOf(const std::shared_ptr<Quest>& quest) { return {quest, &quest->Goal}; }

}  // namespace

// Both loads return early without a giver; the giver runs them again when it is enabled.
void QuestManager::OnEnable() {
    LoadActiveQuest();
    LoadActiveAchievement();
}

void QuestManager::Update() {
    if (!eng::Input::GetDeveloperKey(eng::KeyCode::Q) || FinishQuestObjective.empty()) return;
    // Reported twice because the story quest and a free mission can share an objective id.
    UpdateStoryQuest(FinishQuestObjective, 1);
    UpdateQuest(FinishQuestObjective, 1);
}

// Both minimums are inclusive: StoryMin 3 passes at progression 3 and fails at 2. A null
// definition or no data manager counts as not eligible.
bool QuestManager::IsEligible(const QuestData* d) const {
    DataManager* data = DataManager::Instance();
    if (!d || !data) return false;
    const PlayerData& record = data->ActivePlayerData;
    return record.StoryProgression >= d->StoryMin && data->GetKnightRank() >= d->KnightRankRequirement &&
           record.CheckQuestStatus(d->QuestId) != QuestStatus::Completed &&
           (d->QuestIdRequirement.empty() || record.CheckQuestStatus(d->QuestIdRequirement) == QuestStatus::Completed);
}

std::shared_ptr<Quest> QuestManager::Activate(QuestData& d) {
    auto quest = std::make_shared<Quest>();
    PlayerData* record = LiveRecord();
    // A progress of -1 marks a quest without a saved entry. The entry is made before the amount is
    // read below, since adding -1 would put the new goal one behind.
    if (record && record->CheckQuestProgress(d.QuestId) == -1) record->AddNewQuestProgress(d.QuestId, d.Goal.RequireAmount);
    quest->Data = &d;
    quest->OnQuestAccepted();
    if (record) quest->Goal.AddAmount(record->CheckQuestProgress(d.QuestId));
    return quest;
}

// Swaps the quest and its goal at the same index to keep both lists aligned. The old quest must
// still be in Quests; otherwise nothing changes.
void QuestManager::ReplaceQuest(const std::shared_ptr<Quest>& old, const std::shared_ptr<Quest>& replacement) {
    auto at = std::find(Quests.begin(), Quests.end(), old);
    if (at == Quests.end()) return;
    const size_t i = static_cast<size_t>(at - Quests.begin());
    Quests[i] = replacement;
    Goals[i] = GoalOf(replacement);
}

void QuestManager::LoadActiveQuest() {
    QuestGiver* giver = QuestGiver::TryGetInstance();
    if (!giver) return;
    for (const eng::AssetRef<QuestData>& ref : giver->ListOfQuestData) {
        QuestData* d = ref.get();
        if (!IsEligible(d)) continue;
        const std::string& key = d->Goal.TargetObjectiveId;
        auto active = ActiveQuestDict.find(key);
        if (active == ActiveQuestDict.end()) {
            std::shared_ptr<Quest> quest = Activate(*d);
            ActiveQuestDict[key] = quest;
            Quests.push_back(quest);
            Goals.push_back(GoalOf(quest));
            continue;
        }
        std::shared_ptr<Quest> old = active->second;
        // A finished or no longer eligible mission holds its place only until something
        // eligible can take it; otherwise a successor with the same StoryMin stays blocked.
        const bool spent = old->Status == QuestStatus::Completed || !IsEligible(old->Data.get());
        // An old quest without a definition is not eligible, so it counts as spent and its Data is
        // not read here. The strict comparison lets the earlier entry win a tie: with StoryMin 1,
        // 4 and 4 for one id, the second replaces the first and the third is passed over.
        if (spent || old->Data->StoryMin < d->StoryMin) {
            std::shared_ptr<Quest> quest = Activate(*d);
            ReplaceQuest(old, quest);
            active->second = quest;
        }
    }
    ReloadStoryQuest();
}

// The first eligible definition in list order wins. Each reload builds a new Quest, even for the
// same definition, with its count taken from the record; when none is eligible the current one
// stays.
void QuestManager::ReloadStoryQuest() {
    QuestGiver* giver = QuestGiver::TryGetInstance();
    if (!giver) return;
    for (const eng::AssetRef<QuestData>& ref : giver->ListOfStoryQuestData) {
        if (!IsEligible(ref.get())) continue;
        StoryQuest = Activate(*ref);
        return;
    }
}

void QuestManager::LoadActiveAchievement() {
    QuestGiver* giver = QuestGiver::TryGetInstance();
    if (!giver) return;
    // Brings the tiers already active up to date before any is replaced; the call at the end does
    // the same for tiers placed by the loop.
    CheckAchievementProgress();
    PlayerData* record = LiveRecord();
    for (const eng::AssetRef<QuestData>& ref : giver->ListOfAchievementData) {
        QuestData* d = ref.get();
        if (!IsEligible(d)) continue;
        // Built before the place is checked, so a tier that still has to wait already gets its
        // saved progress entry.
        std::shared_ptr<Quest> quest = Activate(*d);
        const std::string& key = d->Goal.TargetObjectiveId;
        auto active = ActiveAchievementDict.find(key);
        if (active == ActiveAchievementDict.end()) {
            ActiveAchievementDict[key] = quest;
            AchievementList.push_back(quest);
            continue;
        }
        // The next tier waits until the reward of the one before is claimed. An active tier
        // whose definition is gone holds nothing to claim.
        const std::shared_ptr<Quest> old = active->second;
        const bool claimed = !old->Data || (record && record->CheckClaimStatus(old->Data->QuestId));
        if (!claimed) continue;
        std::replace(AchievementList.begin(), AchievementList.end(), old, quest);
        active->second = quest;
    }
    CheckAchievementProgress();
}

// Reports current totals, not increases, as both amount and value. Only the two S-rank counts pass
// true, which lets a total below the threshold be stored as progress.
void QuestManager::CheckAchievementProgress() {
    DataManager* data = DataManager::Instance();
    if (!data) return;
    const PlayerData& record = data->ActivePlayerData;
    const int rank = data->GetKnightRank();
    UpdateAchievement(ObjectiveIds::KnightRank, rank, rank, false);
    const int sRanks = record.GetRankSStageCount(5, -1, -1);
    UpdateAchievement(ObjectiveIds::SRank, sRanks, sRanks, true);
    const int sRanksForest = record.GetRankSStageCount(5, 0, -1);
    UpdateAchievement(ObjectiveIds::SRankForest, sRanksForest, sRanksForest, true);
    UpdateAchievement(ObjectiveIds::UpgradeEquipmentMilestone, record.ArmorLevel, record.ArmorLevel, false);
    UpdateAchievement(ObjectiveIds::ClearStory, record.StoryProgression, record.StoryProgression, false);
}

// Listeners see the new count before this call completes the quest. The saved amount is either an
// increase handed to UpdateQuestProgress or, with replaceSaved, the full new value.
void QuestManager::Counted(Quest& quest, eng::Event<Quest&>& raised, int savedAmount, bool replaceSaved) {
    raised.Raise(quest);
    if (quest.Goal.IsReached()) quest.OnQuestCompleted();
    PlayerData* record = LiveRecord();
    if (!record || !quest.Data) return;
    if (replaceSaved) {
        record->ChangeQuestProgress(quest.Data->QuestId, savedAmount);
    } else {
        record->UpdateQuestProgress(quest.Data->QuestId, savedAmount);
    }
}

void QuestManager::UpdateQuest(const std::string& objectiveId, int amountToUpdate) {
    auto active = ActiveQuestDict.find(objectiveId);
    if (active == ActiveQuestDict.end() || active->second->Status == QuestStatus::Completed) return;
    std::shared_ptr<Quest> quest = active->second;  // a listener may reload the sets
    quest->Goal.AddAmount(amountToUpdate);
    Counted(*quest, OnQuestUpdate, amountToUpdate, false);
}

void QuestManager::UpdateStoryQuest(const std::string& objectiveId, int amountToAdd) {
    std::shared_ptr<Quest> quest = StoryQuest;
    // A completed story quest stays current until the next one is eligible; it counts no further.
    if (!quest || !quest->Data || quest->Goal.TargetObjectiveId != objectiveId ||
        quest->Status == QuestStatus::Completed)
        return;
    quest->Goal.AddAmount(amountToAdd);
    OnQuestUpdate.Raise(*quest);
    // Saved before completion because the reload below reads eligibility and progress from the
    // record. The local pointer keeps this quest alive when StoryQuest is replaced.
    if (PlayerData* record = LiveRecord()) record->UpdateQuestProgress(quest->Data->QuestId, amountToAdd);
    if (quest->Goal.IsReached()) {
        quest->OnQuestCompleted();
        ReloadStoryQuest();
    }
}

// With threshold 10, a value of 4 sets the count to 4 if addAmount is true, so reporting 4 again
// leaves it at 4; if false, it is ignored. A value of 12 adds one. With threshold -1, an amount of
// 3 adds 3.
void QuestManager::UpdateAchievement(const std::string& objectiveId, int amountToUpdate, int valueToCheck,
                                     bool addAmount) {
    auto active = ActiveAchievementDict.find(objectiveId);
    if (active == ActiveAchievementDict.end() || active->second->Status == QuestStatus::Completed) return;
    std::shared_ptr<Quest> quest = active->second;
    const int threshold = quest->Data ? quest->Data->ValueToCheck : -1;
    if (threshold < 0) {
        quest->Goal.AddAmount(amountToUpdate);
        Counted(*quest, OnAchievementUpdate, amountToUpdate, false);
    } else if (valueToCheck >= threshold) {
        quest->Goal.AddAmount(1);
        Counted(*quest, OnAchievementUpdate, 1, false);
    } else if (addAmount) {
        quest->Goal.UpdateAmount(amountToUpdate);
        Counted(*quest, OnAchievementUpdate, amountToUpdate, true);
    }
}

// The active sets are not registered as fields; the load methods rebuild them from the giver's
// lists and the record.
void QuestManager::Reflect(eng::TypeBuilder<QuestManager>& b) {
    b.Field("FinishQuestObjective", &QuestManager::FinishQuestObjective)
        .Method("LoadActiveQuest", &QuestManager::LoadActiveQuest)
        .Method("LoadActiveAchievement", &QuestManager::LoadActiveAchievement)
        .Method("ReloadStoryQuest", &QuestManager::ReloadStoryQuest)
        .Method("CheckAchievementProgress", &QuestManager::CheckAchievementProgress);
}

ENG_REGISTER(QuestManager, eng::Behaviour)

}  // namespace game
