/*
 * Lists the missions and the one story quest open to the player, shows the selected one with its
 * rewards, and pays it out. OnEnable builds both lists from QuestGiver and the player record, then
 * subscribes to the story and data events that rebuild them. The selection is held in
 * _showStoryQuest and _currentSelectedIndex, which SelectedQuest resolves for the reward rows and
 * for claiming. Progress lives in the player record; Quest objects are made afresh from it at each
 * load, so they can be dropped at any time.
 */
#include "game/story/QuestBoard.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweening.h"
#include "game/audio_ui/AudioManager.h"
#include "game/audio_ui/ModalWindowManager.h"
#include "game/core/DataManager.h"
#include "game/core/EntityDatabase.h"
#include "game/core/IconLoader.h"
#include "game/core/SceneLoader.h"
#include "game/stages/StageReference.h"
#include "game/story/DialogueManager.h"
#include "game/story/ObjectiveIds.h"
#include "game/story/QuestDescription.h"
#include "game/story/QuestGiver.h"
#include "game/story/StoryProgress.h"
#include "game/story/StoryTracker.h"

namespace game {
namespace {

// Local x at which the panel begins its slide in and ends its slide out.
constexpr float kHiddenX = -2000.0f;
constexpr float kSlide = 0.4f;
// A chosen entry grows by 10% in width and 20% in height; a scale of one undoes it.
const eng::Vector3 kHighlightScale{1.1f, 1.2f, 1.0f};

// Points into the live DataManager, so writes through it change the player's data directly. Null
// when there is no manager; callers then treat quests as neither eligible nor complete.
PlayerData* Record() {
    DataManager* data = DataManager::TryGetInstance();
    return data ? &data->ActivePlayerData : nullptr;
}

int KnightRank() {
    const DataManager* data = DataManager::TryGetInstance();
    return data ? data->GetKnightRank() : 0;
}

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::TryGetInstance()) audio->PlaySound(name);
}

// Returns a reference to one of its arguments. With literals these are temporaries that die at the
// end of the statement, so copy or use the result there and never keep the reference.
const std::string& ByLanguage(const std::string& english, const std::string& bahasa) {
    return StoryProgress::Indonesian() ? bahasa : english;
}

void SetText(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetShown(const eng::Ref<eng::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

eng::Text* LabelOf(eng::GameObject& obj) { return obj.GetComponentInChildren<eng::Text>(true); }

}  // namespace

void QuestBoard::Awake() {
    // The resting place has to be read before the first slide, since ShowMissionBoard moves the
    // panel away and later returns it to this position.
    if (BackgroundPanel) _backgroundPos = BackgroundPanel->transform().localPosition();
}

void QuestBoard::OnEnable() {
    // Must precede the loads: Eligible compares against this stored rank, not the current one.
    _currentKnightRank = KnightRank();
    LoadFreeMissionList();
    LoadStoryQuest();
    // Position -1 lists nothing, so this drops the selection LoadStoryQuest may just have made and
    // leaves the detail blank.
    ShowQuestDetail(-1);
    if (StoryTracker* story = StoryTracker::Instance()) story->OnStoryChange.Add(this, &QuestBoard::CheckQuestList);
    if (DataManager* data = DataManager::TryGetInstance())
        data->OnDataUpdate.Add(this, &QuestBoard::CheckQuestListOnDataUpdate);
}

// Mirrors the two subscriptions in OnEnable, so a disabled board gets no calls and enabling it
// again does not subscribe twice.
void QuestBoard::OnDisable() {
    if (StoryTracker* story = StoryTracker::TryGetInstance()) story->OnStoryChange.Remove(this, &QuestBoard::CheckQuestList);
    if (DataManager* data = DataManager::TryGetInstance())
        data->OnDataUpdate.Remove(this, &QuestBoard::CheckQuestListOnDataUpdate);
}

bool QuestBoard::IsOpen() const { return BackgroundPanel && BackgroundPanel->gameObject().activeInHierarchy(); }

void QuestBoard::CheckQuestList() {
    LoadFreeMissionList();
    LoadStoryQuest();
}

// Only a rise in rank can open quests here. With rank 3 stored, an update at rank 3 changes
// nothing, while one at rank 4 rebuilds both lists. ClaimReward's own notification can arrive here
// in the middle of a payment.
void QuestBoard::CheckQuestListOnDataUpdate(PlayerData&) {
    const int rank = KnightRank();
    if (rank <= _currentKnightRank) return;
    _currentKnightRank = rank;
    CheckQuestList();
}

// Every condition must hold: story step reached, rank reached, reward not yet claimed, and the
// required quest, if one is named, completed.
bool QuestBoard::Eligible(const QuestData& d) const {
    const PlayerData* record = Record();
    if (!record) return false;
    return record->StoryProgression >= d.StoryMin && _currentKnightRank >= d.KnightRankRequirement &&
           !record->CheckClaimStatus(d.QuestId) &&
           (d.QuestIdRequirement.empty() || record->CheckQuestStatus(d.QuestIdRequirement) == QuestStatus::Completed);
}

std::shared_ptr<Quest> QuestBoard::Activate(QuestData& d) {
    PlayerData* record = Record();
    // A progress of -1 is taken as no saved entry, so one is added before the amount is read
    // below. Existing progress is kept.
    if (record && record->CheckQuestProgress(d.QuestId) == -1) record->AddNewQuestProgress(d.QuestId, d.Goal.RequireAmount);
    auto quest = std::make_shared<Quest>();
    quest->Data = &d;
    quest->OnQuestAccepted();
    // Has to follow OnQuestAccepted, which replaces the goal with an uncounted copy and would wipe
    // the restored amount.
    if (record) quest->Goal.AddAmount(record->CheckQuestProgress(d.QuestId));
    return quest;
}

void QuestBoard::LoadFreeMissionList() {
    ActiveQuestDict.Clear();
    QuestGiver* giver = QuestGiver::Instance();
    if (giver) {
        for (const eng::AssetRef<QuestData>& ref : giver->ListOfQuestData) {
            QuestData* d = ref.get();
            if (!d || !Eligible(*d)) continue;
            // Missions with the same objective share one place, held by the highest StoryMin; on a
            // tie the earlier one stays. For StoryMin 2, 5, 5 the second replaces the first and
            // the third is passed over.
            const std::string& key = d->Goal.TargetObjectiveId;
            const std::shared_ptr<Quest> listed = ActiveQuestDict.Find(key);
            if (listed && !(listed->Data && listed->Data->StoryMin < d->StoryMin)) continue;
            ActiveQuestDict.Set(key, Activate(*d));
        }
    }
    // The old rows go back to the pool even when the prefab or content is absent and no new ones
    // can be made.
    ClearPanelList();
    if (!MissionDescriptionPrefab || !FreeMissionContent) return;
    eng::Ref<QuestBoard> self = this;
    int i = 0;
    for (const OrderedQuestMap::Entry& entry : ActiveQuestDict) {
        // Counted for skipped entries as well, so it stays the position ShowQuestDetail looks up
        // in ActiveQuestDict.
        const int index = i++;
        QuestData* d = entry.second->Data.get();
        if (!d) continue;
        eng::Transform& parent = FreeMissionContent->transform();
        eng::GameObject* row = eng::Pool::Spawn(*MissionDescriptionPrefab, parent.position(), std::nullopt, &parent);
        if (!row) continue;
        // A pooled row may come back still enlarged by HighlightMission.
        row->transform().SetLocalScale(eng::Vector3::one());
        if (eng::Text* label = LabelOf(*row)) label->SetText(ByLanguage(d->Title, d->TitleBahasa));
        if (eng::Button* button = row->GetComponentInChildren<eng::Button>(true)) {
            // A reused row can still carry the listener of its last use, which would open the
            // quest at an old index.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([self, index] {
                if (self) self->ShowQuestDetail(index);
            });
        }
        if (row->transform().childCount() > 1) row->transform().GetChild(1)->gameObject().SetActive(MissionComplete(*d));
        if (QuestDescription* desc = row->GetComponent<QuestDescription>()) desc->SetQuestData(d);
        QuestPanelList.push_back(row);
    }
}

// Two passes in list order. The first takes the first fully eligible quest. If there is none, the
// second takes the first unclaimed quest whose required quest is done, ignoring story step and
// rank, just to explain the lock.
void QuestBoard::LoadStoryQuest() {
    StoryQuest = nullptr;
    StoryQuestDataCandidate = nullptr;
    const PlayerData* record = Record();
    QuestGiver* giver = QuestGiver::Instance();
    if (giver && record) {
        for (const eng::AssetRef<QuestData>& ref : giver->ListOfStoryQuestData) {
            if (QuestData* d = ref.get(); d && Eligible(*d)) {
                StoryQuest = Activate(*d);
                break;
            }
        }
        if (!StoryQuest) {
            for (const eng::AssetRef<QuestData>& ref : giver->ListOfStoryQuestData) {
                QuestData* d = ref.get();
                if (!d || record->CheckClaimStatus(d->QuestId)) continue;
                if (d->QuestIdRequirement.empty() ||
                    record->CheckQuestStatus(d->QuestIdRequirement) == QuestStatus::Completed) {
                    StoryQuestDataCandidate = d;
                    break;
                }
            }
        }
    }
    if (StoryQuest) {
        const QuestData& d = *StoryQuest->Data;
        if (StoryQuestPanel) {
            StoryQuestPanel->SetActive(true);
            if (eng::Text* label = LabelOf(*StoryQuestPanel)) label->SetText(ByLanguage(d.Title, d.TitleBahasa));
        }
        if (StoryQuestLock) StoryQuestLock->SetActive(false);
        // Loading therefore also selects: a rebuild while a free mission is showing moves the
        // detail to the story quest.
        ShowStoryQuestDetail();
        SelectStoryPanel();
        return;
    }
    std::string lock;
    if (const QuestData* c = StoryQuestDataCandidate.get()) {
        // The story step is tested first, so a candidate short of both shows the story message.
        // With StoryMin 5 and rank requirement 3, step 4 reads "Current Objective Not Finished";
        // step 5 at rank 2 reads "Knight Rank 3 Required".
        if (record && record->StoryProgression < c->StoryMin) {
            lock = ByLanguage("Current Objective Not Finished", "Tujuan Saat Ini Belum Selesai");
        } else {
            const std::string rank = std::to_string(c->KnightRankRequirement);
            lock = StoryProgress::Indonesian() ? "Membutuhkan Pangkat " + rank : "Knight Rank " + rank + " Required";
        }
    } else {
        lock = ByLanguage("Not Available", "Tidak Tersedia");
    }
    if (StoryQuestLock) {
        StoryQuestLock->SetActive(true);
        if (eng::Text* label = LabelOf(*StoryQuestLock)) label->SetText(lock);
    }
    if (StoryQuestPanel) {
        StoryQuestPanel->SetActive(false);
        if (eng::Text* label = LabelOf(*StoryQuestPanel)) label->SetText("");
    }
}

void QuestBoard::SelectStoryPanel() {
    if (!StoryQuestPanel) return;
    if (eng::Button* button = StoryQuestPanel->GetComponentInChildren<eng::Button>(true)) button->Select();
}

void QuestBoard::ShowMissionBoard(bool show) {
    if (!BackgroundPanel) return;
    eng::Transform& panel = BackgroundPanel->transform();
    if (show) {
        PlaySound("Button Press");
        if (MissionBoardCanvas) MissionBoardCanvas->SetEnabled(true);
        // Activated before the detail is filled, because ShowStoryQuestDetail reports the quest as
        // seen only while IsOpen is true.
        BackgroundPanel->gameObject().SetActive(true);
        ShowStoryQuestDetail();
        SelectStoryPanel();
        RefreshFreeQuestStatus();
        panel.SetLocalPosition({kHiddenX, _backgroundPos.y, _backgroundPos.z});
        // A slide still under way must stop first, or two tweens would drive the same x when the
        // board is opened and closed quickly.
        eng::tween::KillTarget(&panel);
        eng::tween::LocalMoveX(panel, _backgroundPos.x, kSlide).SetEase(eng::Ease::InExpo);
        return;
    }
    eng::tween::KillTarget(&panel);
    eng::Ref<QuestBoard> self = this;
    eng::tween::LocalMoveX(panel, kHiddenX, kSlide).SetEase(eng::Ease::InExpo).OnComplete([self] {
        if (!self || !self->BackgroundPanel) return;
        // Runs once the slide is over, so the panel stays visible while it leaves. The position is
        // restored for whatever shows it next, and canvas and panel are then switched off.
        self->BackgroundPanel->transform().SetLocalPosition(self->_backgroundPos);
        if (self->MissionBoardCanvas) self->MissionBoardCanvas->SetEnabled(false);
        self->BackgroundPanel->gameObject().SetActive(false);
    });
}

void QuestBoard::ShowQuestDetail(int questDataIndex) {
    // Silent while the panel is hidden, as when OnEnable clears the selection.
    if (IsOpen()) PlaySound("Button Press Short");
    // Both selection fields are set before UpdateRewardUI, which reads them through SelectedQuest.
    _showStoryQuest = false;
    _currentSelectedIndex = questDataIndex;
    const std::shared_ptr<Quest> quest = ActiveQuestDict.At(questDataIndex);
    UpdateQuestDetail(quest ? quest->Data.get() : nullptr);
    UpdateRewardUI();
}

// Resets only the chosen mission row; the story panel's scale is handled by ShowStoryQuestDetail
// and HighlightMission.
void QuestBoard::Unhighlight() {
    if (_highlighted) _highlighted->transform().SetLocalScale(eng::Vector3::one());
    _highlighted = nullptr;
}

void QuestBoard::ShowStoryQuestDetail() {
    Unhighlight();
    if (StoryQuestPanel) StoryQuestPanel->transform().SetLocalScale(kHighlightScale);
    _showStoryQuest = true;
    _currentSelectedIndex = -1;
    if (StoryQuest && StoryQuest->Data) {
        QuestData& d = *StoryQuest->Data;
        if (d.SpecialStageData) {
            // Shown before UpdateQuestDetail, which hides it again if the quest can be claimed. In
            // the other order both buttons would appear together.
            SetShown(ProceedButton, true);
            _specialStageData = d.SpecialStageData;
        } else {
            _specialStageData = nullptr;
        }
        UpdateQuestDetail(&d);
        // LoadStoryQuest also comes through here during rebuilds in the background; those must not
        // count as the player having seen the quest.
        if (IsOpen()) {
            if (StoryTracker* story = StoryTracker::Instance()) story->EvaluateObjective(ObjectiveIds::SeeStoryQuest(d.QuestId));
        }
    } else {
        SetShown(ProceedButton, false);
        _specialStageData = nullptr;
        UpdateQuestDetail(nullptr);
    }
    UpdateRewardUI();
}

void QuestBoard::HighlightMission(QuestDescription& desc) {
    if (StoryQuestPanel) StoryQuestPanel->transform().SetLocalScale(eng::Vector3::one());
    // The old row is reset before the new one grows, so choosing the same row twice still leaves
    // it enlarged.
    if (_highlighted) _highlighted->transform().SetLocalScale(eng::Vector3::one());
    _highlighted = &desc.gameObject();
    _highlighted->transform().SetLocalScale(kHighlightScale);
}

// Equal values pass, and a single lower stat fails the whole comparison however high the others
// are. Claimable uses it with the player's equipment as a and the quest's threshold as b.
bool QuestBoard::WeaponAHigherThanB(const WeaponStatus& a, const WeaponStatus& b) {
    return a.Strength >= b.Strength && a.Defense >= b.Defense && a.MaxHealth >= b.MaxHealth &&
           a.MaxEnergy >= b.MaxEnergy && a.CriticalRate >= b.CriticalRate &&
           a.CriticalMultiplier >= b.CriticalMultiplier && a.StatusChanceMultiplier >= b.StatusChanceMultiplier &&
           a.LifeAff >= b.LifeAff && a.KnowledgeAff >= b.KnowledgeAff && a.CourageAff >= b.CourageAff &&
           a.EnduranceAff >= b.EnduranceAff && a.ControlAff >= b.ControlAff;
}

int QuestBoard::CalculateTotalAffinity(const WeaponStatus& s) {
    return s.LifeAff + s.KnowledgeAff + s.CourageAff + s.EnduranceAff + s.ControlAff;
}

// Decides the marker on a mission row, not whether it pays out. For inventory quests each item is
// held against RequireAmount, and a shortfall falls back on saved progress: with 5 required, 3
// owned and 5 saved, the result is true.
bool QuestBoard::MissionComplete(const QuestData& d) {
    const PlayerData* record = Record();
    if (!record) return false;
    const int saved = record->CheckQuestProgress(d.QuestId);
    const int require = d.Goal.RequireAmount;
    if (d.CheckProgressFromInventory) {
        for (const ItemPack& item : d.ItemToCheckList) {
            if (record->GetItemOwn(item.UniqueId, item.Level) < require) return saved >= require;
        }
        return true;
    }
    return record->CheckQuestStatus(d.QuestId) == QuestStatus::Completed || saved >= require;
}

// Decides the claim button and is asked again by ClaimReward before paying. The inventory flag
// takes precedence over the equipment flag, and saved progress counts only when neither is set. An
// inventory quest needs each item's own Amount at the given level; an empty list passes.
bool QuestBoard::Claimable(const QuestData& d) {
    const PlayerData* record = Record();
    if (!record) return false;
    if (d.CheckProgressFromInventory) {
        for (const ItemPack& item : d.ItemToCheckList) {
            if (record->GetItemOwn(item.UniqueId, item.Level) < item.Amount) return false;
        }
        return true;
    }
    if (d.CheckEquipmentStatus) {
        // Meeting each threshold is not enough: the five affinities must also reach a total.
        // Affinities 3, 0, 2, 1 and 4 add up to 10, which fails a total of 12.
        return WeaponAHigherThanB(record->EquipmentStatus, d.EquipmentStatusThreshold) &&
               CalculateTotalAffinity(record->EquipmentStatus) >= d.TotalAffinityToComplete;
    }
    return record->CheckQuestProgress(d.QuestId) >= d.Goal.RequireAmount;
}

// Null blanks the texts and hides both buttons. Otherwise the proceed button is never shown here,
// at most hidden, so a caller wanting it must show it beforehand.
void QuestBoard::UpdateQuestDetail(QuestData* d) {
    if (!d) {
        SetText(QuestTitleText, "");
        SetText(QuestObjectiveText, "");
        SetText(QuestProgressText, "");
        SetText(QuestLocationText, "");
        SetShown(ProceedButton, false);
        SetShown(ClaimButton, false);
        return;
    }
    SetText(QuestTitleText, ByLanguage(d->Title, d->TitleBahasa));
    SetText(QuestObjectiveText, ByLanguage(d->Description, d->DescriptionBahasa));
    SetText(QuestLocationText, d->Location);
    const PlayerData* record = Record();
    if (d->CheckProgressFromInventory) {
        _tempItemToCheckList = d->ItemToCheckList;
        int owned = 0;
        int needed = 0;
        for (const ItemPack& item : _tempItemToCheckList) {
            owned = record ? record->GetItemOwn(item.UniqueId, item.Level) : 0;
            needed = item.Amount;
            // Stops at the first item the player lacks, so that one is displayed. Owning 5 of 3
            // and then 1 of 4 gives "1/4"; if nothing is lacking, the last item's count stays, and
            // an empty list gives "0/0".
            if (owned < needed) break;
        }
        SetText(QuestProgressText, std::to_string(owned) + "/" + std::to_string(needed));
    } else if (d->CheckEquipmentStatus) {
        SetText(QuestProgressText, "");
    } else {
        const int saved = record ? record->CheckQuestProgress(d->QuestId) : 0;
        SetText(QuestProgressText, d->Goal.Goal == GoalType::Others
                                       ? std::string()
                                       : std::to_string(saved) + "/" + std::to_string(d->Goal.RequireAmount));
    }
    const bool complete = Claimable(*d);
    SetShown(ClaimButton, complete);
    if (complete) SetShown(ProceedButton, false);
}

std::shared_ptr<Quest> QuestBoard::SelectedQuest() const {
    // Null when the story slot is empty, and also for index -1 or one past the list, which At
    // rejects.
    return _showStoryQuest ? StoryQuest : ActiveQuestDict.At(_currentSelectedIndex);
}

void QuestBoard::ClearRewardRows() {
    for (const eng::Ref<eng::GameObject>& row : _currentRewardUIList) {
        if (row) eng::Pool::Despawn(row.get());
    }
    _currentRewardUIList.clear();
}

// Rewards that are not items, such as gold and rank points, pass -1 for level and id. Without a
// prefab or content no row is made.
void QuestBoard::AddRewardRow(eng::Sprite* icon, const std::string& name, int amount, int level, int uniqueId) {
    if (!RewardDisplayPrefab || !RewardContent) return;
    eng::Transform& parent = RewardContent->transform();
    ItemDisplayUI* row = eng::Pool::Spawn(*RewardDisplayPrefab, parent.position(), std::nullopt, &parent);
    if (!row) return;
    row->transform().SetLocalScale(eng::Vector3::one());
    row->SetItem(icon, name, amount, level, uniqueId);
    _currentRewardUIList.push_back(&row->gameObject());
}

void QuestBoard::UpdateRewardUI() {
    const std::shared_ptr<Quest> quest = SelectedQuest();
    // Cleared before the selection is checked, so deselecting leaves no rewards of the previous
    // quest behind.
    ClearRewardRows();
    if (!quest || !quest->Data) {
        // No selection, or the story slot while it shows its lock, only clears the rows; a
        // mission index that lists nothing is a caller's mistake.
        if (!_showStoryQuest && _currentSelectedIndex >= 0) eng::Log::Warning("Nothing selected to to show rewards");
        return;
    }
    const QuestData& d = *quest->Data;
    IconLoader* icons = IconLoader::TryGetInstance();
    if (d.RankPointReward > 0) {
        AddRewardRow(icons ? icons->LoadIcon("Icon - Knight Point") : nullptr, ByLanguage("Rank Point", "Point Pangkat"),
                     d.RankPointReward, -1, -1);
    }
    if (d.MoneyReward > 0) AddRewardRow(icons ? icons->LoadIcon("Icon - Gold") : nullptr, "Gold", d.MoneyReward, -1, -1);
    EntityDatabase* database = EntityDatabase::TryGetInstance();
    for (const ItemPack& pack : d.ItemRewardList) {
        eng::Sprite* icon = nullptr;
        std::string name;
        // Without a database the reward still gets a row with its amount, but no icon and a blank
        // name.
        if (database) {
            if (icons) icon = icons->LoadIcon(database->GetItemIconBundleName(pack.UniqueId), database->GetItemIconName(pack.UniqueId));
            name = database->GetItemName(pack.UniqueId).value_or("");
        }
        AddRewardRow(icon, name, pack.Amount, pack.Level, pack.UniqueId);
    }
}

void QuestBoard::ClaimReward() {
    // The quest is fixed here: listeners of the data update below may rebuild the lists.
    const std::shared_ptr<Quest> quest = SelectedQuest();
    const bool storyQuest = _showStoryQuest;
    const int selected = _currentSelectedIndex;
    if (!quest || !quest->Data) {
        eng::Log::Warning("Nothing selected to claim");
        return;
    }
    // From here on the definition is reached through this copy, so a rebuild that resets
    // StoryQuest or ActiveQuestDict does not change what is being paid.
    const eng::AssetRef<QuestData> held = quest->Data;
    const QuestData& d = *held;
    DataManager* data = DataManager::TryGetInstance();
    if (!data) {
        eng::Log::Warning("QuestBoard: no save record, so the reward of '" + d.QuestId + "' cannot be collected.");
        return;
    }
    PlayerData& record = data->ActivePlayerData;
    // Checked afresh at the moment of payment: items may have been spent since the button was
    // shown.
    if (record.CheckClaimStatus(d.QuestId) || !Claimable(d)) {
        eng::Log::Warning("QuestBoard: '" + d.QuestId +
                          "' is not complete or was collected already; nothing is paid. Claim only a quest whose "
                          "claim button shows.");
        return;
    }
    // Recorded before anything is paid, so a rebuild during the payment cannot offer it again.
    record.ClaimQuestReward(d.QuestId);

    if (d.CheckProgressFromInventory && d.DecreaseInventoryOnComplete) {
        for (const ItemPack& item : d.ItemToCheckList) {
            // Takes one unit per call, so an Amount of 3 makes three calls.
            for (int n = 0; n < item.Amount; ++n) record.RemoveItemByUniqueId(item.UniqueId, item.Level);
        }
    }
    record.Money += d.MoneyReward;
    data->AddKnightPoint(d.RankPointReward);
    // Listeners see the new money and knight points, but not yet the reward items, which are added
    // below. A rise in rank makes this board rebuild its lists during the call.
    data->NotifyDataUpdate();
    EntityDatabase* database = EntityDatabase::TryGetInstance();
    for (const ItemPack& pack : d.ItemRewardList) {
        if (pack.Amount <= 0 || !database) continue;
        for (int n = 0; n < pack.Amount; ++n) {
            // Converted once per unit, so each unit is added from its own conversion result; an
            // item that cannot be converted adds nothing.
            const std::optional<CollectibleItem> item = database->ConvertPackToCollectible(pack.UniqueId, pack.Level, pack.Id);
            if (item) record.AddItemToInventory(*item, item->ItemType);
        }
    }

    if (!storyQuest && selected >= 0 && static_cast<size_t>(selected) < QuestPanelList.size()) {
        // A rebuild during the payment already dropped the claimed row; leave the new rows be.
        eng::Ref<eng::GameObject>& row = QuestPanelList[static_cast<size_t>(selected)];
        const QuestDescription* desc = row ? row->GetComponent<QuestDescription>() : nullptr;
        if (row && (!desc || desc->questData() == held.get())) {
            eng::Pool::Despawn(row.get());
            // Nulled and not erased, so the rows after it keep their positions. The loops over
            // this list skip empty references.
            row = nullptr;
        }
    }
    ClearRewardRows();
    UpdateQuestDetail(nullptr);

    StoryTracker* story = StoryTracker::Instance();
    if (story) story->EvaluateObjective(ObjectiveIds::CollectReward(d.QuestId));

    // Read after the objective report, so a story step that the report advances is already
    // counted.
    const int step = record.StoryProgression;
    const int rank = data->GetKnightRank();
    // The two lists are matched by position. With steps 2, 5, 9 and ranks 1, 3, 4, step 5 needs
    // rank 3. It stays -1 when the step is not listed or has no rank beside it, and no dialogue is
    // then expected.
    int needed = -1;
    if (const StoryComponent* component = DialogueStoryComponent.get()) {
        const std::vector<int>& steps = component->ActiveStoryProgression;
        for (size_t i = 0; i < steps.size(); ++i) {
            if (steps[i] != step) continue;
            if (i < component->RankRequirementEachStory.size()) needed = component->RankRequirementEachStory[i];
            break;
        }
    }
    bool dialogueNext = false;
    // When a story claim leads straight into a dialogue for the current step, the completion
    // message is left out so it does not compete with that dialogue. In every other case the
    // message is shown.
    if (needed >= 0 && rank >= needed && storyQuest && story) {
        const std::optional<std::string> objective = story->GetStoryObjective(step);
        auto* dialogue = DialogueEngine::DialogueManager::TryGetInstance();
        dialogueNext = objective && dialogue && dialogue->HasDialogue(*objective, false);
    }
    if (!dialogueNext) {
        if (ModalWindowManager* windows = ModalWindowManager::TryGetInstance()) {
            const bool bahasa = StoryProgress::Indonesian();
            windows->Message(bahasa ? "Misi Selesai" : "Mission Completed",
                             bahasa ? "Selamat kamu telah berhasil menyelesaikan misi!"
                                    : "You have received all of the rewards.",
                             true, nullptr, -1, false);
        }
    }

    // The claimed quest no longer passes Eligible, so the story slot is chosen again and shows the
    // next quest or a lock. A higher rank can also lift a lock after an ordinary mission.
    if (_currentKnightRank < rank || storyQuest) {
        LoadStoryQuest();
        if (StoryQuest && storyQuest) {
            ShowStoryQuestDetail();
            SelectStoryPanel();
        }
    }
    if (DialogueStoryComponent) DialogueStoryComponent->CheckDialogue();
    Unhighlight();
}

void QuestBoard::ProceedSpecialStage() {
    StageData* stage = _specialStageData.get();
    if (!stage) return;
    // Static fields carry the choice across the scene change, so both stage and night flag are set
    // before loading begins.
    StageReference::ChoosenStageData = stage;
    // The story quest names the variant it waits for: its night id means the night stage.
    const bool night = StoryQuest && StoryQuest->Data &&
                       StoryQuest->Data->Goal.TargetObjectiveId == ObjectiveIds::Stage(stage->ZoneId, stage->StageId, true);
    // For zone 2, stage 7 the night id is "Stage 2 7 Night"; a goal of "Stage 2 7", or any other
    // text, starts the day stage.
    StageReference::Night = night;
    PlaySound("Main Menu Enter");
    if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadSceneAsync("Scene 03");
}

void QuestBoard::RefreshFreeQuestStatus() {
    for (const eng::Ref<eng::GameObject>& row : QuestPanelList) {
        // ClaimReward leaves an empty reference where a claimed row stood.
        if (!row) continue;
        if (QuestDescription* desc = row->GetComponent<QuestDescription>()) desc->RefreshNotification();
    }
}

// Despawns before clearing, since this list is how the board finds its spawned rows again.
// LoadFreeMissionList calls it before adding new ones.
void QuestBoard::ClearPanelList() {
    for (const eng::Ref<eng::GameObject>& row : QuestPanelList) {
        if (row) eng::Pool::Despawn(row.get());
    }
    QuestPanelList.clear();
}

// Exposes the scene references and the methods callable by name. The quest lists, story quest and
// selection are not exposed; loading rebuilds them from the player record.
void QuestBoard::Reflect(eng::TypeBuilder<QuestBoard>& b) {
    b.Field("MissionBoardCanvas", &QuestBoard::MissionBoardCanvas)
        .Field("BackgroundPanel", &QuestBoard::BackgroundPanel)
        .Field("StoryQuestPanel", &QuestBoard::StoryQuestPanel)
        .Field("StoryQuestLock", &QuestBoard::StoryQuestLock)
        .Field("FreeMissionContent", &QuestBoard::FreeMissionContent)
        .Field("MissionDescriptionPrefab", &QuestBoard::MissionDescriptionPrefab)
        .Field("DialogueStoryComponent", &QuestBoard::DialogueStoryComponent)
        .Field("QuestTitleText", &QuestBoard::QuestTitleText)
        .Field("QuestObjectiveText", &QuestBoard::QuestObjectiveText)
        .Field("QuestProgressText", &QuestBoard::QuestProgressText)
        .Field("QuestLocationText", &QuestBoard::QuestLocationText)
        .Field("ClaimButton", &QuestBoard::ClaimButton)
        .Field("RewardContent", &QuestBoard::RewardContent)
        .Field("RewardDisplayPrefab", &QuestBoard::RewardDisplayPrefab)
        .Field("ProceedButton", &QuestBoard::ProceedButton)
        .Method("ShowMissionBoard", &QuestBoard::ShowMissionBoard)
        .Method("ClaimReward", &QuestBoard::ClaimReward)
        .Method("ProceedSpecialStage", &QuestBoard::ProceedSpecialStage)
        .Method("ShowStoryQuestDetail", &QuestBoard::ShowStoryQuestDetail)
        .Method("ShowQuestDetail", &QuestBoard::ShowQuestDetail)
        .Method("CheckQuestList", &QuestBoard::CheckQuestList)
        .Method("RefreshFreeQuestStatus", &QuestBoard::RefreshFreeQuestStatus);
}

ENG_REGISTER(QuestBoard, eng::Behaviour)

}  // namespace game
