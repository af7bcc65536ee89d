#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Easing.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/core/CSVReader.h"
#include "game/core/Singleton.h"
#include "game/progression/ConsumablePocket.h"
#include "game/stages/StageData.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The board where the next battle is picked: the zones the story has opened, the chosen
// zone's banner, name, background and description (from the zone CSV), the zone's stages
// open to the player's story progression and knight rank in day or night mode with their
// best results, and the information window of one stage. Entering hands the stage to the
// battle scene through StageReference, by way of the consumable pocket when the player
// owns a consumable.
//
// Zone CSV: row 0 is a heading; row zone + 1 holds, from column 1: the zone's minimum story
// progression, its name, its English and its Indonesian description.
class AbyssSelection : public Singleton<AbyssSelection> {
public:
    enum class StageMode : int { Day = 0, Night = 1 };

    eng::Ref<ConsumablePocket> ItemPocket;
    // Every day and every night stage of all zones; a stage's position here is its data index.
    std::vector<eng::AssetRef<StageData>> DayStageDataList;
    std::vector<eng::AssetRef<StageData>> NightStageDataList;
    std::vector<eng::Ref<eng::Button>> ZoneButtonList;  // the stage list view's zone buttons
    std::vector<eng::Ref<eng::Button>> ZoneButtons;     // the zone selection view's buttons
    eng::Ref<eng::GameObject> ZoneLock;
    eng::Ref<eng::GameObject> ZoneButtonParent;
    eng::Ref<eng::GameObject> InformationWindow;  // its parent is what shows and hides
    eng::AssetRef<eng::TextAsset> ZoneDescriptionCSV;
    eng::Ref<eng::GameObject> StageDisplayPrefab;  // carries a StageDisplayUI and a button
    eng::Ref<eng::RectTransform> StageDisplayContent;
    eng::Ref<eng::RectTransform> StageDetailContent;
    eng::Ref<eng::Button> DayButton;    // not read
    eng::Ref<eng::Button> NightButton;  // not read
    eng::Ref<eng::Canvas> BoardCanvas;
    eng::Ref<eng::Image> BackgroundPanel;
    eng::Ref<eng::GameObject> AbyssPanel;
    eng::Ref<eng::Button> EnterButton;
    eng::Ref<eng::Image> BackgroundImage;
    eng::Ref<eng::Image> BlackoutImage;
    eng::AssetRef<eng::Sprite> DayBackgroundSprite;
    eng::AssetRef<eng::Sprite> NightBackgroundSprite;  // not read
    eng::AssetRef<eng::Sprite> ForestBackground;
    eng::AssetRef<eng::Sprite> SnowBackground;
    eng::AssetRef<eng::Sprite> LavaBackground;
    eng::AssetRef<eng::Sprite> TempleBackground;
    eng::AssetRef<eng::Sprite> CastleBackground;
    std::vector<eng::AssetRef<eng::Sprite>> ZoneButtonSpriteList;  // banners, by zone
    eng::AssetRef<eng::Sprite> SRankSymbol;
    eng::AssetRef<eng::Sprite> ARankSymbol;
    eng::AssetRef<eng::Sprite> BRankSymbol;
    eng::AssetRef<eng::Sprite> CRankSymbol;
    eng::AssetRef<eng::Sprite> FRankSymbol;
    eng::AssetRef<eng::Sprite> BlankRankSymbol;
    eng::Ref<eng::Text> StageNameText;  // the information window's title
    eng::Ref<eng::Text> ZoneDescriptionText;
    eng::Ref<eng::GameObject> ZoneBannerParent;
    eng::Ref<eng::GameObject> ZoneDetailSegment;
    eng::Ref<eng::GameObject> ZoneBanner;  // carries the banner image
    eng::Ref<eng::Text> ZoneNameText;
    eng::AssetRef<eng::Sprite> ClearSprite;     // a lit star
    eng::AssetRef<eng::Sprite> NotClearSprite;  // an unlit star
    eng::Color ClearColor = eng::Color::white();     // not read
    eng::Color NotClearColor = eng::Color::white();  // not read
    eng::Ref<eng::GameObject> DetailPanel;
    eng::Ref<eng::RectTransform> EnemyListContent;  // not read
    // Enemy rows: the icon image is the first child of the row's first child.
    std::vector<eng::Ref<eng::GameObject>> EnemyInfoList;
    std::vector<eng::Ref<eng::GameObject>> EnemyList;
    int MinEnemyInfo = 6;  // rows kept showing as empty frames when the detail is cleared
    int MinSpiritInfo = 1;  // not read
    eng::Ref<eng::RectTransform> ItemListContent;  // not read
    // Item rows: the icon image is the row's first child.
    std::vector<eng::Ref<eng::GameObject>> ItemInfoList;
    std::vector<eng::Ref<eng::GameObject>> ItemList;
    int MinItemInfo = 6;
    std::vector<eng::Ref<eng::GameObject>> ObjectiveInfoList;
    std::vector<eng::Ref<eng::GameObject>> ObjectiveList;  // each row carries a UIStageObjective
    eng::Ref<eng::Scrollbar> ZoneScrollbar;
    eng::Ref<eng::Scrollbar> StageScrollbar;

    void Awake() override;
    void OnEnable() override;

    StageMode Mode() const { return _stageMode; }
    // Rebuilds the list when a zone is selected.
    void SetMode(StageMode mode);

    // Button actions.
    void ShowAbyss(bool show);
    void ShowAbyssMenu(bool show);
    void SelectAbyssZone(int zone);
    void ChangeZone(bool next);
    void SelectZone(int zone);
    void ChangeMode(bool night);
    void ChangeStageMode();
    void ShowAbyssDetail(bool show);
    void ShowInfoDetail(int dataIndex, int stageOrder);
    void ShowDetail(int dataIndex, int stageOrder);
    void ShowInformationWindow(bool show);
    void EnterStage(int dataIndex);
    void EnterAbyss();

    // The zone's minimum story progression from the CSV: 100 for a zone without a row, 0 for
    // a cell that is missing or not an integer.
    int GetZoneStory(int zone) const;
    // A cell of the zone's row; empty outside the text.
    std::string GetZoneInfo(int zone, int infoIndex) const;

    int SelectedZone() const { return _selectedZone; }
    int SelectedDataIndex() const { return _selectedDataIndex; }
    bool DetailShown() const { return _showDetail; }
    const std::string& SelectedZoneName() const { return _selectedZoneName; }
    const std::vector<eng::Ref<eng::GameObject>>& DisplayPanels() const { return _displayPanelList; }

    static void Reflect(eng::TypeBuilder<AbyssSelection>& t);

private:
    using StageGroups = std::map<int, std::vector<int>>;  // zone -> data indices, in list order

    void LoadStageData();
    void LoadCSV();
    const std::vector<eng::AssetRef<StageData>>& ModeList() const;
    const StageGroups& ModeGroups() const;
    StageData* ModeStage(int dataIndex) const;
    // The selected zone's open stages, spawned under content.
    void ListUnder(eng::RectTransform* content);
    void ListStage();
    void ClearDisplay();
    void ResetDetail();
    void CheckStageObjective(int dataIndex);
    void FillIcons(const std::vector<int>& ids, const std::vector<eng::Ref<eng::GameObject>>& rows, size_t firstRow,
                   bool enemies, bool iconIsGrandchild);
    void ChangeZoneName(int zone);
    void ChangeZoneDescription(int zone);
    void ChangeZoneBanner(int zone);
    void ChangeBackground(int zone);
    void ShowZoneSelection(bool show, float fadeDuration);
    void ReplaySegmentEntrance();
    void LoadBattleScene();

    static void FadeIn(eng::GameObject* target, float duration, bool child);
    static void FadeOut(eng::GameObject* target, float duration, bool child);
    static void MoveTo(eng::GameObject* target, const eng::Vector3& to, eng::Ease ease, float duration, float delay,
                       std::function<void()> onComplete = {});
    static void ScaleTo(eng::GameObject* target, const eng::Vector3& to, eng::Ease ease, float duration, float delay,
                        std::function<void()> onComplete = {});
    static void MoveBy(eng::GameObject* target, const eng::Vector3& addPos, eng::Ease ease, float duration,
                       float delay);

    StageMode _stageMode = StageMode::Day;
    CSVReader::Grid _csvData;
    StageGroups _dayStageDataDict;
    StageGroups _nightStageDataDict;
    std::vector<eng::Ref<eng::GameObject>> _displayPanelList;
    int _selectedZone = -1;
    int _selectedDataIndex = -1;
    eng::Vector3 _detailSegmentInitPos;
    eng::Vector3 _zoneBannerInitPos;
    float _zoneScrollPos = 0.0f;
    float _stageScrollPos = 0.0f;
    bool _showDetail = false;
    std::string _selectedZoneName;
};

}  // namespace game
