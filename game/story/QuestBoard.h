#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ItemPack.h"
#include "game/core/PlayerData.h"
#include "game/core/WeaponStatus.h"
#include "game/progression/ItemDisplayUI.h"
#include "game/stages/StageData.h"
#include "game/story/OrderedQuestMap.h"
#include "game/story/Quest.h"
#include "game/story/QuestData.h"
#include "game/story/StoryComponent.h"

namespace game {

class QuestDescription;

// The home screen's mission board: the story quest and the free missions, a quest's
// objective, progress, place and rewards, the claim of a finished quest and the start of a
// story quest's special stage. Unlike the quest manager it lists missions that are finished
// but not yet collected.
class QuestBoard : public eng::Behaviour {
public:
    // The listed free missions by objective id, in listing order.
    OrderedQuestMap ActiveQuestDict;
    eng::Ref<eng::Canvas> MissionBoardCanvas;
    // The sliding window; the board is open while it is active in the scene.
    eng::Ref<eng::RectTransform> BackgroundPanel;
    std::shared_ptr<Quest> StoryQuest;
    // Without a story quest: the next one the player waits for.
    eng::AssetRef<QuestData> StoryQuestDataCandidate;
    // Rows by position in ActiveQuestDict; a collected row's entry is emptied.
    std::vector<eng::Ref<eng::GameObject>> QuestPanelList;
    eng::Ref<eng::GameObject> StoryQuestPanel;  // with a button and a label
    eng::Ref<eng::GameObject> StoryQuestLock;   // with a label
    eng::Ref<eng::RectTransform> FreeMissionContent;
    // One row: label, button, completion mark as its second child, QuestDescription.
    eng::Ref<eng::GameObject> MissionDescriptionPrefab;
    eng::Ref<StoryComponent> DialogueStoryComponent;
    eng::Ref<eng::Text> QuestTitleText;
    eng::Ref<eng::Text> QuestObjectiveText;
    eng::Ref<eng::Text> QuestProgressText;
    eng::Ref<eng::Text> QuestLocationText;
    eng::Ref<eng::Button> ClaimButton;
    eng::Ref<eng::RectTransform> RewardContent;
    eng::Ref<ItemDisplayUI> RewardDisplayPrefab;
    eng::Ref<eng::Button> ProceedButton;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowMissionBoard(bool show);
    void ClaimReward();
    void ProceedSpecialStage();

    void CheckQuestList();
    void CheckQuestListOnDataUpdate(PlayerData& data);
    void LoadFreeMissionList();
    void LoadStoryQuest();
    void ShowQuestDetail(int questDataIndex);
    void ShowStoryQuestDetail();
    // Fills the detail area; none empties it. Shows the claim button exactly for a complete quest.
    void UpdateQuestDetail(QuestData* data);
    void UpdateRewardUI();
    void HighlightMission(QuestDescription& desc);
    void RefreshFreeQuestStatus();
    void ClearPanelList();

    // Each of the twelve integer stats of a is at least b's; the float stats are not compared.
    static bool WeaponAHigherThanB(const WeaponStatus& a, const WeaponStatus& b);
    static int CalculateTotalAffinity(const WeaponStatus& equipmentStatus);
    // The row mark of a listed free mission, from the saved amount and status.
    static bool MissionComplete(const QuestData& data);
    // Whether the detail offers the claim: the completion the claim itself also tests.
    static bool Claimable(const QuestData& data);

    bool IsOpen() const;
    int CurrentSelectedIndex() const { return _currentSelectedIndex; }
    bool ShowingStoryQuest() const { return _showStoryQuest; }
    const std::vector<eng::Ref<eng::GameObject>>& RewardRows() const { return _currentRewardUIList; }
    StageData* SpecialStage() const { return _specialStageData.get(); }

    static void Reflect(eng::TypeBuilder<QuestBoard>& b);

private:
    // The quest the detail shows: the story quest or the selected free mission.
    std::shared_ptr<Quest> SelectedQuest() const;
    std::shared_ptr<Quest> Activate(QuestData& data);
    bool Eligible(const QuestData& data) const;
    void ClearRewardRows();
    void AddRewardRow(eng::Sprite* icon, const std::string& name, int amount, int level, int uniqueId);
    void Unhighlight();
    void SelectStoryPanel();

    int _currentSelectedIndex = -1;
    bool _showStoryQuest = false;
    int _currentKnightRank = 0;
    std::vector<eng::Ref<eng::GameObject>> _currentRewardUIList;
    std::vector<ItemPack> _tempItemToCheckList;
    eng::Vector3 _backgroundPos;
    eng::AssetRef<StageData> _specialStageData;
    eng::Ref<eng::GameObject> _highlighted;
};

}  // namespace game
