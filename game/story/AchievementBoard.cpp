/*
 * Builds the rows of the achievement window from the quest giver's list. LoadAchievementList walks
 * that list in order, settles on one tier per objective id in _activeAchievementDict, returns the
 * old rows to the pool and spawns new ones. Each row's claim button calls back into it, so a click
 * rebuilds the whole board. Eligible compares with the cached _currentKnightRank, so the rank must
 * be refreshed before a load. CheckAchievementNotif only recomputes the dot from the tiers already
 * chosen.
 */
#include "game/story/AchievementBoard.h"

#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "game/audio_ui/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/story/BoardAnimation.h"
#include "game/story/QuestGiver.h"
#include "game/story/QuestManager.h"

namespace game {
namespace {

int KnightRank() {
    const DataManager* data = DataManager::TryGetInstance();
    return data ? data->GetKnightRank() : 0;
}

void RebuildQuestManagerAchievements() {
    if (QuestManager* quests = QuestManager::Instance()) quests->LoadActiveAchievement();
}

}  // namespace

// A tier needs the story progression, the cached knight rank and, if it names a required quest,
// that quest's completion. Without player data nothing is eligible.
bool AchievementBoard::Eligible(const QuestData& d) const {
    const DataManager* data = DataManager::TryGetInstance();
    if (!data) return false;
    const PlayerData& record = data->ActivePlayerData;
    return d.StoryMin <= record.StoryProgression && d.KnightRankRequirement <= _currentKnightRank &&
           (d.QuestIdRequirement.empty() || record.CheckQuestStatus(d.QuestIdRequirement) == QuestStatus::Completed);
}

void AchievementBoard::OnEnable() {
    // Read first, because the load below filters tiers by this cached value.
    _currentKnightRank = KnightRank();
    RebuildQuestManagerAchievements();
    LoadAchievementList();
}

void AchievementBoard::LoadAchievementList() {
    _activeAchievementDict.Clear();
    DataManager* data = DataManager::TryGetInstance();
    QuestGiver* giver = QuestGiver::Instance();
    bool waiting = false;
    if (data && giver) {
        PlayerData& record = data->ActivePlayerData;
        for (const eng::AssetRef<QuestData>& ref : giver->ListOfAchievementData) {
            QuestData* d = ref.get();
            if (!d || !Eligible(*d)) continue;
            // Progress of -1 marks a quest with no record yet. Creating the record here lets the
            // later reads of progress and status find one.
            if (record.CheckQuestProgress(d->QuestId) == -1) record.AddNewQuestProgress(d->QuestId, d->Goal.RequireAmount);
            auto quest = std::make_shared<Quest>();
            quest->Data = d;
            quest->OnQuestAccepted();
            // The Quest object is new on each load, so the saved progress is added back into it.
            quest->Goal.AddAmount(record.CheckQuestProgress(d->QuestId));
            const std::string& key = quest->Goal.TargetObjectiveId;
            // The next tier takes the place of one whose reward was claimed.
            const std::shared_ptr<Quest> held = _activeAchievementDict.Find(key);
            // List order decides between tiers. With tiers A, B and C on one id and only A
            // claimed, A is set first, B replaces it, and C is passed over because B is still
            // unclaimed. If all three are claimed, C stays as the last one.
            if (!held || (held->Data && record.CheckClaimStatus(held->Data->QuestId))) _activeAchievementDict.Set(key, quest);
            // Looked up again because the tier in the dictionary may not be d. An unclaimed tier
            // is not replaced later in the loop, so a dot earned here still holds for the finished
            // list.
            const std::shared_ptr<Quest> shown = _activeAchievementDict.Find(key);
            if (shown->Data && !record.CheckClaimStatus(shown->Data->QuestId) &&
                record.CheckQuestStatus(shown->Data->QuestId) == QuestStatus::Completed)
                waiting = true;
        }
    }
    for (const eng::Ref<eng::GameObject>& row : AchievementPanelList) {
        if (row) eng::Pool::Despawn(row.get());
    }
    // The despawned rows belong to the pool now and may be handed out again, so the board must not
    // keep references to them.
    AchievementPanelList.clear();
    if (AchievementDescriptionPrefab && AchievementContent) {
        eng::Ref<AchievementBoard> self = this;
        eng::Transform& parent = AchievementContent->transform();
        for (const OrderedQuestMap::Entry& entry : _activeAchievementDict) {
            AchievementDisplayUI* row =
                eng::Pool::Spawn(*AchievementDescriptionPrefab, parent.position(), std::nullopt, &parent);
            if (!row) continue;
            // A reused row could otherwise keep a scale from its earlier use.
            row->transform().SetLocalScale(eng::Vector3::one());
            row->InitAchievement(entry.second);
            row->CheckProgress();
            if (row->ClaimButton) {
                // Must come after InitAchievement, which removes all listeners from the button.
                // The captured Ref is tested first, so a click that arrives after the board is
                // gone does nothing.
                row->ClaimButton->onClick.AddListener([self] {
                    if (!self) return;
                    self->CheckAllProgress();
                    self->LoadAchievementList();
                });
            }
            AchievementPanelList.push_back(&row->gameObject());
        }
    }
    if (AchievementNotifDot) AchievementNotifDot->SetActive(waiting);
}

// Refreshes the existing rows in place, without choosing tiers again or touching the pool.
void AchievementBoard::CheckAllProgress() {
    for (const eng::Ref<eng::GameObject>& row : AchievementPanelList) {
        if (!row) continue;
        if (AchievementDisplayUI* display = row->GetComponent<AchievementDisplayUI>()) display->CheckProgress();
    }
}

void AchievementBoard::CheckAchievementNotif() {
    bool waiting = false;
    const DataManager* data = DataManager::TryGetInstance();
    QuestGiver* giver = QuestGiver::Instance();
    if (data && giver) {
        const PlayerData& record = data->ActivePlayerData;
        for (const eng::AssetRef<QuestData>& ref : giver->ListOfAchievementData) {
            const QuestData* d = ref.get();
            if (!d || !Eligible(*d)) continue;
            // The claim and status tests use the tier held for this objective, not d, so the dot
            // matches what the rows show. A tier that has become eligible since the last load does
            // not count until the list is loaded again.
            const std::shared_ptr<Quest> held = _activeAchievementDict.Find(d->Goal.TargetObjectiveId);
            if (held && held->Data && !record.CheckClaimStatus(held->Data->QuestId) &&
                record.CheckQuestStatus(held->Data->QuestId) == QuestStatus::Completed) {
                waiting = true;
                break;
            }
        }
    }
    if (AchievementNotifDot) AchievementNotifDot->SetActive(waiting);
}

void AchievementBoard::ShowAchievementBoard(bool show) {
    eng::Ref<AchievementBoard> self = this;
    if (show) {
        if (AudioManager* audio = AudioManager::TryGetInstance()) audio->PlaySound("Button Press");
        // The rank may have changed since the board was enabled, so it is read again and the rows
        // are rebuilt before the window opens.
        _currentKnightRank = KnightRank();
        LoadAchievementList();
        RebuildQuestManagerAchievements();
        BoardAnimation::Open(AchievementBoardCanvas.get(), BackgroundPanel.get(), AchievementPanel.get());
        return;
    }
    BoardAnimation::Close(self, AchievementBoardCanvas, BackgroundPanel, AchievementPanel.get());
}

void AchievementBoard::Reflect(eng::TypeBuilder<AchievementBoard>& b) {
    b.Field("AchievementBoardCanvas", &AchievementBoard::AchievementBoardCanvas)
        .Field("BackgroundPanel", &AchievementBoard::BackgroundPanel)
        .Field("AchievementPanel", &AchievementBoard::AchievementPanel)
        .Field("AchievementContent", &AchievementBoard::AchievementContent)
        .Field("AchievementDescriptionPrefab", &AchievementBoard::AchievementDescriptionPrefab)
        .Field("AchievementNotifDot", &AchievementBoard::AchievementNotifDot)
        .Method("ShowAchievementBoard", &AchievementBoard::ShowAchievementBoard)
        .Method("CheckAchievementNotif", &AchievementBoard::CheckAchievementNotif);
}

ENG_REGISTER(AchievementBoard, eng::Behaviour)

}  // namespace game
