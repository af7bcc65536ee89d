/*
 * Drives the abyss menu: choosing a zone, listing its day or night stages, showing a stage's
 * details and stepping into battle. Awake groups the stages by zone and reads the zone table;
 * choosing a zone or mode rebuilds the pooled entries through ListUnder. The methods share the
 * selected zone, mode and stage index. That index counts within the full list of the current mode,
 * so it can mean another stage after a mode change. EnterAbyss hands the selection to
 * StageReference, then loads the battle scene or opens the item pocket first.
 */
#include "game/stages/AbyssSelection.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/FadeShortcuts.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/FadeTargets.h"
#include "engine/ui/Graphic.h"
#include "game/audio_ui/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/EntityDatabase.h"
#include "game/core/IconLoader.h"
#include "game/core/SceneLoader.h"
#include "game/stages/StageDisplayUI.h"
#include "game/stages/StageReference.h"
#include "game/stages/UIStageObjective.h"

namespace game {

namespace {

bool InIndonesian() { return eng::Localization::CurrentLanguage() == "Indonesian"; }

// Without a DataManager both progression and rank read as 0, so only stages whose minimums are 0
// or less can be listed.
int StoryProgression() {
    const DataManager* data = DataManager::TryGetInstance();
    return data ? data->ActivePlayerData.StoryProgression : 0;
}

int KnightRank() {
    const DataManager* data = DataManager::TryGetInstance();
    return data ? data->GetKnightRank() : 0;
}

// A zone without a CSV row never becomes the last open zone below this progression.
constexpr int kNoZoneStory = 100;
// Zones run from 0 to 4. ChangeBackground has a case for each of them, so a further zone needs one
// there as well.
constexpr int kZoneCount = 5;
// Panels enter from this far right of where they rest.
const eng::Vector3 kEntranceOffset(30.0f, 0.0f, 0.0f);

void SetActive(const eng::Ref<eng::GameObject>& obj, bool active) {
    if (obj) obj->SetActive(active);
}

}  // namespace

void AbyssSelection::Awake() {
    Singleton<AbyssSelection>::Awake();
    // The grouping has to come before SelectZone, which looks the zone up in the groups to decide
    // whether there is anything to list.
    LoadStageData();
    SelectZone(0);
    // The stored positions and the bars start out equal; ShowAbyssMenu later saves the bars on
    // closing and puts the saved values back on opening.
    _zoneScrollPos = 1.0f;
    _stageScrollPos = 1.0f;
    if (ZoneScrollbar) ZoneScrollbar->SetValue(1.0f);
    if (StageScrollbar) StageScrollbar->SetValue(1.0f);
    ResetDetail();
    // Rest positions are read before an entrance shifts the panels. Read during one, they would
    // take in part of the 30-unit offset, and each later entrance would end in the wrong place.
    if (ZoneBanner) _zoneBannerInitPos = ZoneBanner->transform().localPosition();
    if (ZoneDetailSegment) _detailSegmentInitPos = ZoneDetailSegment->transform().localPosition();
    // Nothing above reads the zone table, so it can load last; ChangeZone and the zone texts
    // depend on it.
    LoadCSV();
}

void AbyssSelection::OnEnable() {
    Singleton<AbyssSelection>::OnEnable();
    // Each zone button decides again whether the story shows it.
    for (const auto& button : ZoneButtonList) {
        if (button) button->gameObject().SetActive(true);
    }
}

// Maps each zone id to the positions of its stages in the full list, because ModeStage, the stage
// title and the display entries all work with that position. Zone ids 0, 1, 0 give zone 0 the
// positions 0 and 2, and zone 1 the position 1. Unset references are skipped without shifting the
// others, and clearing first keeps a second call from doubling the entries.
void AbyssSelection::LoadStageData() {
    _dayStageDataDict.clear();
    _nightStageDataDict.clear();
    for (size_t i = 0; i < DayStageDataList.size(); ++i) {
        if (const StageData* stage = DayStageDataList[i].get()) _dayStageDataDict[stage->ZoneId].push_back(static_cast<int>(i));
    }
    for (size_t i = 0; i < NightStageDataList.size(); ++i) {
        if (const StageData* stage = NightStageDataList[i].get()) {
            _nightStageDataDict[stage->ZoneId].push_back(static_cast<int>(i));
        }
    }
}

void AbyssSelection::LoadCSV() {
    // The old grid is dropped first, so without a CSV GetZoneStory answers kNoZoneStory and
    // GetZoneInfo an empty string.
    _csvData.clear();
    if (!ZoneDescriptionCSV) {
        eng::Log::Warning("AbyssSelection on '" + gameObject().name +
                          "' has no ZoneDescriptionCSV; every zone reads as locked and unnamed until one is set");
        return;
    }
    _csvData = CSVReader::SplitCsvGrid(ZoneDescriptionCSV->text);
}

// Reads the progression a zone needs from column 1. Zone 0 sits in row 1, as row 0 is not a zone.
// In a grid of seven rows, zone 4 uses row 5, while zone 5 would fall on the spare row 6 and gets
// kNoZoneStory.
int AbyssSelection::GetZoneStory(int zone) const {
    const int row = zone + 1;
    // The grid's last row is the splitter's spare one.
    if (row < 0 || static_cast<size_t>(row) + 1 >= _csvData.size()) return kNoZoneStory;
    const std::string cell = GetZoneInfo(zone, 1);
    const char* first = cell.data();
    const char* last = cell.data() + cell.size();
    while (first < last && *first == ' ') ++first;
    while (last > first && last[-1] == ' ') --last;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole trimmed cell must be a number: " 12 " gives 12, while "12a", a blank cell or a
    // number too large for int gives 0, which any progression from 0 up satisfies.
    if (error != std::errc() || end != last) return 0;
    return value;
}

// The callers use column 1 for the needed progression, 2 for the name, 3 for the description and 4
// for the Indonesian description. As the last column is left out, reading column 4 takes a row of
// at least six cells; a shorter row gives an empty string.
std::string AbyssSelection::GetZoneInfo(int zone, int infoIndex) const {
    const int row = zone + 1;
    if (row < 0 || infoIndex < 0 || static_cast<size_t>(row) + 1 >= _csvData.size()) return "";
    const auto& cells = _csvData[static_cast<size_t>(row)];
    // So is the last column.
    if (static_cast<size_t>(infoIndex) + 1 >= cells.size()) return "";
    return cells[static_cast<size_t>(infoIndex)];
}

const std::vector<eng::AssetRef<StageData>>& AbyssSelection::ModeList() const {
    return _stageMode == StageMode::Night ? NightStageDataList : DayStageDataList;
}

const AbyssSelection::StageGroups& AbyssSelection::ModeGroups() const {
    return _stageMode == StageMode::Night ? _nightStageDataDict : _dayStageDataDict;
}

// Answers null for a negative index, an index past the end and an unset reference alike, so a
// caller can test the result alone.
StageData* AbyssSelection::ModeStage(int dataIndex) const {
    const auto& list = ModeList();
    if (dataIndex < 0 || static_cast<size_t>(dataIndex) >= list.size()) return nullptr;
    return list[static_cast<size_t>(dataIndex)].get();
}

// Relists even when the mode stays the same, so ShowAbyss also refreshes the list by calling it.
// The mode must be stored before ListStage, which picks its data by it.
void AbyssSelection::SetMode(StageMode mode) {
    _stageMode = mode;
    if (_selectedZone >= 0) ListStage();
}

// ShowDetail leaves the chosen entry's button disabled. The pool can hand the same object out
// again, so the button is enabled before the entry goes back.
void AbyssSelection::ClearDisplay() {
    for (const auto& panel : _displayPanelList) {
        if (!panel) continue;
        if (eng::Button* button = panel->GetComponent<eng::Button>()) button->SetInteractable(true);
        eng::Pool::Despawn(panel.get());
    }
    _displayPanelList.clear();
}

// Rebuilds the selected zone's entries under content: old entries go back first, then the stages
// are sorted, filtered and numbered. Say positions 0, 4 and 7 have stage ids 3, 1 and 2: they sort
// to 4, 7, 0, and if the story rules out 7, entry 1 is position 4 and entry 2 is position 0. A
// zone without stages in this mode ends with an empty list.
void AbyssSelection::ListUnder(eng::RectTransform* content) {
    ClearDisplay();
    const StageGroups& groups = ModeGroups();
    const auto group = groups.find(_selectedZone);
    if (group == groups.end()) return;
    if (!StageDisplayPrefab) {
        eng::Log::Warning("AbyssSelection on '" + gameObject().name +
                          "' has no StageDisplayPrefab; no stage is listed until one is set");
        return;
    }
    const auto& list = ModeList();
    // A stage whose bundle was unloaded since the grouping is left out.
    std::vector<int> ordered;
    for (int dataIndex : group->second) {
        if (static_cast<size_t>(dataIndex) < list.size() && list[static_cast<size_t>(dataIndex)]) ordered.push_back(dataIndex);
    }
    // The sort is stable, so stages with equal ids keep the order they have in the data list.
    std::stable_sort(ordered.begin(), ordered.end(), [&list](int a, int b) {
        return list[static_cast<size_t>(a)]->StageId < list[static_cast<size_t>(b)]->StageId;
    });
    const int story = StoryProgression();
    const int rank = KnightRank();
    const int codeId = _stageMode == StageMode::Night ? 1 : 0;
    int order = 0;
    for (int dataIndex : ordered) {
        const StageData* stage = list[static_cast<size_t>(dataIndex)].get();
        // Both story bounds are inclusive: a range of 3 to 5 lists the stage at 3, 4 and 5. The
        // number grows after this test, so a filtered stage leaves no gap.
        if (stage->MinStory > story || story > stage->MaxStory || stage->MinKnightRank > rank) continue;
        ++order;
        eng::GameObject* entry = eng::Pool::Spawn(*StageDisplayPrefab, content ? content->transform().position() : eng::Vector3(),
                                                  std::nullopt, content ? &content->transform() : nullptr);
        if (!entry) continue;
        // A reused entry can still carry another scale, so it is set back to 1.
        entry->transform().SetLocalScale(eng::Vector3(1.0f, 1.0f, 1.0f));
        // Set only when the current story number itself is in the stage's list; lying between
        // MinStory and MaxStory is not enough.
        const bool storyStage = std::find(stage->StoryAccessList.begin(), stage->StoryAccessList.end(), story) !=
                                stage->StoryAccessList.end();
        if (StageDisplayUI* display = entry->GetComponent<StageDisplayUI>()) {
            display->SetStageDisplay(stage->ZoneId, stage->StageId, dataIndex, order, storyStage, codeId);
        }
        _displayPanelList.emplace_back(entry);
    }
}

// Lists into the detail view, whereas SelectZone lists into StageDisplayContent. Both go through
// the same _displayPanelList, so filling one view empties the other.
void AbyssSelection::ListStage() { ListUnder(StageDetailContent.get()); }

// Hands the selection from the old zone button to the new one: the old is enabled again and the
// new one disabled. Picking the same zone again skips the release and its detail reset, but the
// list is still rebuilt. A negative zone stops after the release and leaves nothing selected.
void AbyssSelection::SelectZone(int zone) {
    if (_selectedZone >= 0 && zone != _selectedZone) {
        if (static_cast<size_t>(_selectedZone) < ZoneButtonList.size() && ZoneButtonList[static_cast<size_t>(_selectedZone)]) {
            ZoneButtonList[static_cast<size_t>(_selectedZone)]->SetInteractable(true);
        }
        ResetDetail();
    }
    _selectedZone = zone;
    if (zone < 0) return;
    if (static_cast<size_t>(zone) < ZoneButtonList.size() && ZoneButtonList[static_cast<size_t>(zone)]) {
        eng::Button& button = *ZoneButtonList[static_cast<size_t>(zone)];
        button.Select();
        button.SetInteractable(false);
    }
    // A zone with no stages in this mode must not leave the previous zone's entries and details on
    // show.
    if (!ModeGroups().contains(zone)) {
        ClearDisplay();
        ResetDetail();
        return;
    }
    ListUnder(StageDisplayContent.get());
}

// Opens the detail view of a zone, in day mode each time. Mode and zone are stored before
// ListStage because the listing reads both, and the plain name set by ChangeZoneName is the title
// that belongs to day mode.
void AbyssSelection::SelectAbyssZone(int zone) {
    _stageMode = StageMode::Day;
    _selectedZone = zone;
    if (zone >= 0) ListStage();
    ChangeZoneDescription(zone);
    ChangeZoneName(zone);
    ChangeBackground(zone);
    ShowAbyssDetail(true);
    ChangeZoneBanner(zone);
}

// Steps to a neighbouring zone and wraps at the last open one. With needed progressions of 0, 5,
// 20, 8 and 30 and a story of 10, the last open zone is 3: next from 3 goes to 0, and back from 0
// goes to 3. With nothing selected (-1), next gives 0 and back gives the last open zone.
void AbyssSelection::ChangeZone(bool next) {
    const int story = StoryProgression();
    int last = 0;
    // A locked zone between open ones does not lower the last open zone.
    for (int zone = 0; zone < kZoneCount; ++zone) {
        if (GetZoneStory(zone) <= story) last = zone;
    }
    int zone = 0;
    if (next) {
        zone = _selectedZone < last ? _selectedZone + 1 : 0;
    } else {
        zone = _selectedZone < 1 ? last : _selectedZone - 1;
    }
    SelectAbyssZone(zone);
}

// Takes the wanted mode from the caller, where ChangeStageMode flips the current one. Both relist
// before the entrance is replayed, so the fade covers the new entries and not the old ones.
void AbyssSelection::ChangeMode(bool night) {
    SetMode(night ? StageMode::Night : StageMode::Day);
    ReplaySegmentEntrance();
}

void AbyssSelection::ChangeStageMode() {
    const bool toNight = _stageMode == StageMode::Day;
    SetMode(toNight ? StageMode::Night : StageMode::Day);
    // The title is built from the stored plain name, so repeated switches do not pile up suffixes:
    // "Forest" becomes "Forest (Night)" and then "Forest" again.
    if (ZoneNameText) {
        if (!toNight) {
            ZoneNameText->SetText(_selectedZoneName);
        } else {
            ZoneNameText->SetText(_selectedZoneName + (InIndonesian() ? " (Malam)" : " (Night)"));
        }
    }
    ReplaySegmentEntrance();
}

// Puts the panel at its entrance offset and slides it back in 0.3 seconds while it fades in over
// 0.5. Without the jump, the move from a resting panel would start where it ends and not be seen.
void AbyssSelection::ReplaySegmentEntrance() {
    if (ZoneDetailSegment) {
        ZoneDetailSegment->transform().SetLocalPosition(_detailSegmentInitPos + kEntranceOffset);
        MoveTo(ZoneDetailSegment.get(), _detailSegmentInitPos, eng::Ease::Linear, 0.3f, 0.0f);
    }
    FadeIn(ZoneDetailSegment.get(), 0.5f, true);
    FadeIn(StageDetailContent ? &StageDetailContent->gameObject() : nullptr, 0.5f, true);
}

// Blanks rows before another stage fills them. With MinEnemyInfo at 4, enemy rows 0 to 3 stay
// visible without an icon and later ones are hidden. Objective rows have no such minimum and are
// all hidden. The selected index is left alone, so callers store theirs afterwards.
void AbyssSelection::ResetDetail() {
    // Enemy rows hold the icon on the first child of their first child, item rows on the first
    // child itself. FillIcons has to be given the same choice for the same list, or it would
    // enable a different image from the one switched off here.
    auto resetRows = [](const std::vector<eng::Ref<eng::GameObject>>& rows, int keep, bool iconIsGrandchild) {
        for (size_t i = 0; i < rows.size(); ++i) {
            eng::GameObject* row = rows[i].get();
            if (!row) continue;
            row->SetActive(static_cast<int>(i) < keep);
            eng::Transform* holder = row->transform().childCount() > 0 ? row->transform().GetChild(0) : nullptr;
            if (holder && iconIsGrandchild) holder = holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
            if (holder) {
                if (eng::Image* icon = holder->GetComponent<eng::Image>()) icon->SetEnabled(false);
            }
        }
    };
    resetRows(EnemyInfoList, MinEnemyInfo, true);
    resetRows(EnemyList, MinEnemyInfo, true);
    resetRows(ItemList, MinItemInfo, false);
    for (const auto& row : ObjectiveInfoList) SetActive(row, false);
    for (const auto& row : ObjectiveList) SetActive(row, false);
    SetActive(DetailPanel, false);
    if (EnterButton) EnterButton->gameObject().SetActive(false);
}

// Gives each id a row, starting at firstRow, and shows that row. Ids that run past the last row
// are dropped: with four rows and firstRow at 2, three ids fill rows 2 and 3 and the third is left
// out. The enemies flag decides whether ids are looked up as characters or as items.
void AbyssSelection::FillIcons(const std::vector<int>& ids, const std::vector<eng::Ref<eng::GameObject>>& rows,
                               size_t firstRow, bool enemies, bool iconIsGrandchild) {
    EntityDatabase* database = EntityDatabase::TryGetInstance();
    IconLoader* icons = IconLoader::TryGetInstance();
    for (size_t i = 0; i < ids.size() && firstRow + i < rows.size(); ++i) {
        eng::GameObject* row = rows[firstRow + i].get();
        if (!row) continue;
        eng::Transform* holder = row->transform().childCount() > 0 ? row->transform().GetChild(0) : nullptr;
        if (holder && iconIsGrandchild) holder = holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
        if (eng::Image* icon = holder ? holder->GetComponent<eng::Image>() : nullptr) {
            icon->SetEnabled(true);
            eng::Sprite* sprite = nullptr;
            if (database && icons) {
                const int id = ids[i];
                sprite = enemies ? icons->LoadIcon(database->GetCharacterIconBundleName(id), database->GetCharacterIconName(id))
                                 : icons->LoadIcon(database->GetItemIconBundleName(id), database->GetItemIconName(id));
            }
            // Set even when it is null, so a reused row does not keep the icon of an earlier
            // stage.
            icon->SetSprite(sprite);
        }
        row->SetActive(true);
    }
}

// Fills the information window through EnemyList and ItemList, where ShowDetail uses EnemyInfoList
// and ItemInfoList. An index without a stage still opens the window, with the enter button hidden
// by the reset; a negative index returns before the window is touched.
void AbyssSelection::ShowInfoDetail(int dataIndex, int /*stageOrder*/) {
    ResetDetail();
    _selectedDataIndex = dataIndex;
    if (dataIndex < 0) return;
    const StageData* stage = ModeStage(dataIndex);
    if (!stage) {
        ShowInformationWindow(true);
        return;
    }
    // Numbered by the stage's place in the mode's full list, whatever its place in the zone.
    if (StageNameText) {
        StageNameText->SetText("Stage " + std::to_string(dataIndex + 1) +
                               (_stageMode == StageMode::Night ? " (Night) Information" : " Information"));
    }
    SetActive(DetailPanel, true);
    if (EnterButton) EnterButton->gameObject().SetActive(true);
    FillIcons(stage->AppearEnemyList, EnemyList, 0, true, true);
    FillIcons(stage->ObtainableItemList, ItemList, 0, false, false);
    CheckStageObjective(dataIndex);
    ShowInformationWindow(true);
}

// The two numbers do different jobs: dataIndex picks the stage in the mode's full list, while
// stageOrder is the number, counted from 1, that ListUnder gave the entry. An order outside the
// list leaves the entry buttons as they are.
void AbyssSelection::ShowDetail(int dataIndex, int stageOrder) {
    ResetDetail();
    _selectedDataIndex = dataIndex;
    if (dataIndex < 0) return;
    if (stageOrder - 1 >= 0 && static_cast<size_t>(stageOrder - 1) < _displayPanelList.size()) {
        // All entries are enabled before the chosen one is disabled, so the entry picked before it
        // can be pressed again.
        for (const auto& panel : _displayPanelList) {
            if (!panel) continue;
            if (eng::Button* button = panel->GetComponent<eng::Button>()) button->SetInteractable(true);
        }
        if (const auto& chosen = _displayPanelList[static_cast<size_t>(stageOrder - 1)]) {
            if (eng::Button* button = chosen->GetComponent<eng::Button>()) button->SetInteractable(false);
        }
    }
    const StageData* stage = ModeStage(dataIndex);
    if (!stage) return;
    SetActive(DetailPanel, true);
    if (EnterButton) EnterButton->gameObject().SetActive(true);
    FillIcons(stage->AppearEnemyList, EnemyInfoList, 0, true, true);
    FillIcons(stage->AppearFamiliarList, ItemInfoList, 0, false, false);
    // Items follow the familiars in the same rows: after two familiars, the first item goes into
    // row 2.
    FillIcons(stage->ObtainableItemList, ItemInfoList, stage->AppearFamiliarList.size(), false, false);
    CheckStageObjective(dataIndex);
}

// Prints one objective line per row and stops at the shorter of the two lists. It hides nothing
// itself: rows beyond the last line stay hidden because both callers run ResetDetail first.
void AbyssSelection::CheckStageObjective(int dataIndex) {
    if (dataIndex < 0 || ObjectiveList.empty()) return;
    const StageData* stage = ModeStage(dataIndex);
    if (!stage) return;
    const std::vector<std::string> lines = stage->GetObjectiveLines();
    for (size_t i = 0; i < lines.size() && i < ObjectiveList.size(); ++i) {
        eng::GameObject* row = ObjectiveList[i].get();
        if (!row) continue;
        if (UIStageObjective* objective = row->GetComponent<UIStageObjective>()) {
            objective->PrintObjective(lines[i], false, 0.0f);
        }
        row->SetActive(true);
    }
}

// Keeps the name without a mode suffix, for ChangeStageMode to build on, even when there is no
// text to show it in.
void AbyssSelection::ChangeZoneName(int zone) {
    _selectedZoneName = GetZoneInfo(zone, 2);
    if (ZoneNameText) ZoneNameText->SetText(_selectedZoneName);
}

void AbyssSelection::ChangeZoneDescription(int zone) {
    if (ZoneDescriptionText) ZoneDescriptionText->SetText(GetZoneInfo(zone, InIndonesian() ? 4 : 3));
}

// A zone outside the sprite list leaves the previous banner in place.
void AbyssSelection::ChangeZoneBanner(int zone) {
    if (!ZoneBanner || zone < 0 || static_cast<size_t>(zone) >= ZoneButtonSpriteList.size()) return;
    if (eng::Image* banner = ZoneBanner->GetComponent<eng::Image>()) {
        banner->SetSprite(ZoneButtonSpriteList[static_cast<size_t>(zone)].get());
    }
}

// Any value outside 0 to 4 gives DayBackgroundSprite; ShowAbyss and ShowAbyssDetail pass -1 to get
// it for the zone selection.
void AbyssSelection::ChangeBackground(int zone) {
    if (!BackgroundImage) return;
    eng::Sprite* sprite = DayBackgroundSprite.get();
    switch (zone) {
        case 0: sprite = ForestBackground.get(); break;
        case 1: sprite = SnowBackground.get(); break;
        case 2: sprite = LavaBackground.get(); break;
        case 3: sprite = TempleBackground.get(); break;
        case 4: sprite = CastleBackground.get(); break;
        default: break;
    }
    BackgroundImage->SetSprite(sprite);
}

// The enabled flag changes at once while the graphics take fadeDuration, so on hiding, a button is
// already off while it still fades.
void AbyssSelection::ShowZoneSelection(bool show, float fadeDuration) {
    for (const auto& button : ZoneButtons) {
        if (!button) continue;
        button->SetEnabled(show);
        show ? FadeIn(&button->gameObject(), fadeDuration, true) : FadeOut(&button->gameObject(), fadeDuration, true);
    }
    show ? FadeIn(ZoneLock.get(), fadeDuration, true) : FadeOut(ZoneLock.get(), fadeDuration, true);
}

// Opens the zone selection or takes one step back. From a zone's detail view, the first call with
// false only returns to the selection; a second one closes the board.
void AbyssSelection::ShowAbyss(bool show) {
    eng::GameObject* backdrop = BackgroundPanel ? &BackgroundPanel->gameObject() : nullptr;
    eng::GameObject* blackout = BlackoutImage ? &BlackoutImage->gameObject() : nullptr;
    eng::GameObject* background = BackgroundImage ? &BackgroundImage->gameObject() : nullptr;
    if (show) {
        AudioManager::PlayIfPresent("Button Press");
        ShowZoneSelection(true, 0.0f);
        FadeIn(backdrop, 0.0f, false);
        FadeIn(blackout, 0.0f, false);
        FadeIn(background, 0.0f, false);
        // Opening shrinks the backdrop from 1.2 to its full-size 1 in 0.3 seconds; closing plays
        // the same scale the other way.
        if (backdrop) backdrop->transform().SetLocalScale(eng::Vector3(1.2f, 1.2f, 1.2f));
        SetMode(StageMode::Day);
        if (BoardCanvas) BoardCanvas->SetEnabled(true);
        if (backdrop) backdrop->SetActive(true);
        ScaleTo(backdrop, eng::Vector3(1.0f, 1.0f, 1.0f), eng::Ease::OutExpo, 0.3f, 0.0f);
        _showDetail = false;
        ChangeBackground(-1);
        return;
    }
    // In the zone detail the back step goes to the zone selection first.
    if (_showDetail) {
        ShowAbyssDetail(false);
        return;
    }
    ShowZoneSelection(false, 0.1f);
    FadeOut(backdrop, 0.1f, false);
    FadeOut(background, 0.1f, false);
    FadeOut(blackout, 0.1f, false);
    eng::Ref<AbyssSelection> self(this);
    // The board is switched off when the 0.3-second scale completes, after the 0.1-second fades
    // are over. Switching it off at once would cut both short.
    ScaleTo(backdrop, eng::Vector3(1.2f, 1.2f, 1.2f), eng::Ease::OutExpo, 0.3f, 0.0f, [self] {
        if (!self) return;
        if (self->BoardCanvas) self->BoardCanvas->SetEnabled(false);
        if (self->BackgroundPanel) self->BackgroundPanel->gameObject().SetActive(false);
    });
}

// Opening runs in two steps: the banner slides in over 0.3 seconds, and its completion starts the
// segment's 0.3-second slide and 0.5-second fade, so the view rests after about 0.8 seconds. Going
// back has no slide: the panels are put at rest and the zone buttons fade in.
void AbyssSelection::ShowAbyssDetail(bool show) {
    eng::GameObject* banner = ZoneBanner.get();
    eng::GameObject* segment = ZoneDetailSegment.get();
    eng::GameObject* content = StageDetailContent ? &StageDetailContent->gameObject() : nullptr;
    if (show) {
        SetActive(ZoneButtonParent, false);
        SetActive(ZoneBannerParent, true);
        if (banner) banner->transform().SetLocalPosition(_zoneBannerInitPos + kEntranceOffset);
        if (segment) segment->transform().SetLocalPosition(_detailSegmentInitPos + kEntranceOffset);
        FadeIn(banner, 0.5f, false);
        // The segment and the list are hidden by alpha alone, in no time, and stay hidden until
        // the banner's callback fades them in.
        FadeOut(segment, 0.0f, true);
        FadeOut(content, 0.0f, true);
        eng::Ref<AbyssSelection> self(this);
        MoveTo(banner, _zoneBannerInitPos, eng::Ease::Linear, 0.3f, 0.0f, [self] {
            if (!self) return;
            eng::GameObject* seg = self->ZoneDetailSegment.get();
            MoveTo(seg, self->_detailSegmentInitPos, eng::Ease::Linear, 0.3f, 0.0f);
            FadeIn(seg, 0.5f, true);
            FadeIn(self->StageDetailContent ? &self->StageDetailContent->gameObject() : nullptr, 0.5f, true);
        });
        _showDetail = true;
        return;
    }
    SetActive(ZoneBannerParent, false);
    if (banner) {
        // A move still running would go on writing the position, so it is ended before the panel
        // is put back at rest.
        eng::tween::KillTarget(&banner->transform());
        banner->transform().SetLocalPosition(_zoneBannerInitPos);
    }
    if (segment) {
        eng::tween::KillTarget(&segment->transform());
        segment->transform().SetLocalPosition(_detailSegmentInitPos);
    }
    SetActive(ZoneButtonParent, true);
    ShowZoneSelection(true, 0.2f);
    _showDetail = false;
    ChangeBackground(-1);
}

// Opens or closes in about 0.4 seconds. Opening fades the backdrop in for 0.2 and then unfolds the
// panel for 0.2; closing folds the panel first and fades the backdrop after it. Tweens of the
// opposite direction are ended up front, since a late close would switch off a board that has just
// been opened again.
void AbyssSelection::ShowAbyssMenu(bool show) {
    eng::Image* backdrop = BackgroundPanel.get();
    eng::GameObject* panel = AbyssPanel.get();
    if (backdrop) eng::tween::KillTarget(backdrop);
    if (panel) eng::tween::KillTarget(&panel->transform());
    eng::Ref<AbyssSelection> self(this);
    if (show) {
        AudioManager::PlayIfPresent("Button Press");
        for (const auto& button : ZoneButtonList) {
            if (button) button->gameObject().SetActive(true);
        }
        if (_selectedZone >= 0) {
            SelectZone(_selectedZone);
            ListStage();
        }
        if (BoardCanvas) BoardCanvas->SetEnabled(true);
        if (backdrop) {
            backdrop->gameObject().SetActive(true);
            eng::FadeTargets::SetAlpha(*backdrop, 0.0f);
            eng::tween::Fade(*backdrop, 1.0f, 0.2f);
        }
        if (panel) {
            panel->transform().SetLocalScale(eng::Vector3(1.0f, 0.0f, 1.0f));
            eng::tween::ScaleY(panel->transform(), 1.0f, 0.2f)
                .SetDelay(0.2f)
                .SetEase(eng::Ease::InExpo)
                .OnComplete([self] {
                    if (!self) return;
                    // The saved positions are put back only when the panel has reached its full
                    // height.
                    if (self->ZoneScrollbar) self->ZoneScrollbar->SetValue(self->_zoneScrollPos);
                    if (self->StageScrollbar) self->StageScrollbar->SetValue(self->_stageScrollPos);
                });
        }
        return;
    }
    // Saved before the panel starts to fold, for the next opening to restore.
    if (ZoneScrollbar) _zoneScrollPos = ZoneScrollbar->value();
    if (StageScrollbar) _stageScrollPos = StageScrollbar->value();
    if (panel) eng::tween::ScaleY(panel->transform(), 0.0f, 0.2f).SetEase(eng::Ease::InExpo);
    // Runs after the backdrop's fade, or at once when there is no backdrop to wait for. The alpha
    // goes back to 1 because ShowAbyss shows the same image without calling SetAlpha; left at 0,
    // the backdrop would stay invisible there.
    auto close = [self] {
        if (!self) return;
        if (self->BoardCanvas) self->BoardCanvas->SetEnabled(false);
        if (eng::Image* image = self->BackgroundPanel.get()) {
            image->gameObject().SetActive(false);
            eng::FadeTargets::SetAlpha(*image, 1.0f);
        }
    };
    if (backdrop) {
        eng::tween::Fade(*backdrop, 0.0f, 0.2f).SetDelay(0.2f).OnComplete(close);
    } else {
        close();
    }
}

// Switches the window's parent on and off when it has one, so what surrounds the window goes with
// it. The growth from 0.9 to 1 applies to the window alone, and each showing starts it afresh.
void AbyssSelection::ShowInformationWindow(bool show) {
    if (!InformationWindow) return;
    eng::Transform& window = InformationWindow->transform();
    eng::GameObject* holder = window.parent() ? &window.parent()->gameObject() : InformationWindow.get();
    eng::tween::KillTarget(&window);
    if (!show) {
        holder->SetActive(false);
        return;
    }
    FadeIn(InformationWindow.get(), 0.0f, false);
    window.SetLocalScale(eng::Vector3(0.9f, 0.9f, 0.9f));
    holder->SetActive(true);
    ScaleTo(InformationWindow.get(), eng::Vector3(1.0f, 1.0f, 1.0f), eng::Ease::OutExpo, 0.3f, 0.0f);
}

// A negative index is stored too, so it clears the earlier choice and a later EnterAbyss returns
// without entering.
void AbyssSelection::EnterStage(int dataIndex) {
    _selectedDataIndex = dataIndex;
    if (dataIndex >= 0) EnterAbyss();
}

// Nothing is handed over unless a zone and a stage are selected, the stage is present and the zone
// has stages in this mode.
void AbyssSelection::EnterAbyss() {
    // A second tap while the first one's load runs would start another load.
    if (const SceneLoader* loader = SceneLoader::TryGetInstance(); loader && loader->IsLoading()) return;
    if (_selectedDataIndex < 0 || _selectedZone < 0) return;
    StageData* stage = ModeStage(_selectedDataIndex);
    if (!stage || !ModeGroups().contains(_selectedZone)) return;
    // The choice is stored before the pocket is considered, so it is in place whether the pocket
    // opens or the scene loads directly.
    StageReference::ChoosenStageData = stage;
    StageReference::Night = _stageMode == StageMode::Night;
    bool ownsConsumable = false;
    if (const DataManager* data = DataManager::TryGetInstance()) {
        for (const auto& slot : data->ActivePlayerData.InventorySlotItemList) {
            // One consumable in any slot is enough, so the search stops at the first; empty slots
            // are passed over.
            if (slot && slot->ItemInSlot && slot->ItemInSlot->ItemType == CollectibleType::Consumable) {
                ownsConsumable = true;
                break;
            }
        }
    }
    // With a pocket to show, the method ends here without loading the scene.
    if (ownsConsumable && ItemPocket) {
        AudioManager::PlayIfPresent("Button Press");
        ItemPocket->ShowPocket(true);
        return;
    }
    if (ownsConsumable) {
        eng::Log::Warning("AbyssSelection on '" + gameObject().name +
                          "' has no ItemPocket; the stage starts without a consumable. Set ItemPocket to offer one");
    }
    LoadBattleScene();
}

void AbyssSelection::LoadBattleScene() {
    // Only the pocket hands a consumable over; one left from an earlier choice must not ride along.
    StageReference::ConsumableUsedUniqueId = -1;
    AudioManager::PlayIfPresent("Main Menu Enter");
    if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadSceneAsync("Scene 03");
}

// Starts at alpha 0 whatever the graphic shows now, so each call replays the whole fade; FadeOut
// sets no starting value. A duration of 0 shows the target at once, as ShowAbyss does on opening.
// With child false only the target's own graphic fades, otherwise the graphics found by the child
// search do.
void AbyssSelection::FadeIn(eng::GameObject* target, float duration, bool child) {
    if (!target) return;
    auto fade = [duration](eng::Graphic& g) {
        g.SetCrossFadeAlpha(0.0f);
        g.CrossFadeAlpha(1.0f, duration, true);
    };
    if (!child) {
        if (eng::Graphic* g = target->GetComponent<eng::Graphic>()) fade(*g);
        return;
    }
    for (eng::Graphic* g : target->GetComponentsInChildren<eng::Graphic>()) fade(*g);
}

void AbyssSelection::FadeOut(eng::GameObject* target, float duration, bool child) {
    if (!target) return;
    if (!child) {
        if (eng::Graphic* g = target->GetComponent<eng::Graphic>()) g->CrossFadeAlpha(0.0f, duration, true);
        return;
    }
    for (eng::Graphic* g : target->GetComponentsInChildren<eng::Graphic>()) g->CrossFadeAlpha(0.0f, duration, true);
}

// Ends the tweens on the transform first, so two moves do not pull at the same position; a running
// ScaleTo on the same object ends with them. A null target returns at once and onComplete is not
// called, so a step that must happen cannot rely on the callback alone.
void AbyssSelection::MoveTo(eng::GameObject* target, const eng::Vector3& to, eng::Ease ease, float duration,
                            float delay, std::function<void()> onComplete) {
    if (!target) return;
    eng::Transform& t = target->transform();
    eng::tween::KillTarget(&t);
    eng::Tween& tween = eng::tween::LocalMove(t, to, duration).SetEase(ease).SetDelay(delay);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

// Follows the same rules as MoveTo, including the kill, so a slide and a scale on one object
// cannot run side by side through these two helpers.
void AbyssSelection::ScaleTo(eng::GameObject* target, const eng::Vector3& to, eng::Ease ease, float duration,
                             float delay, std::function<void()> onComplete) {
    if (!target) return;
    eng::Transform& t = target->transform();
    eng::tween::KillTarget(&t);
    eng::Tween& tween = eng::tween::Scale(t, to, duration).SetEase(ease).SetDelay(delay);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

void AbyssSelection::MoveBy(eng::GameObject* target, const eng::Vector3& addPos, eng::Ease ease, float duration,
                            float delay) {
    if (!target) return;
    eng::Transform& t = target->transform();
    eng::tween::LocalMove(t, t.localPosition() + addPos, duration).SetEase(ease).SetDelay(delay);
}

// The current mode, zone and stage index are registered as fields beside the scene references.
// Each name is typed out apart from its member, so renaming a member leaves the registered name as
// it was.
void AbyssSelection::Reflect(eng::TypeBuilder<AbyssSelection>& t) {
    t.Field("_stageMode", &AbyssSelection::_stageMode)
        .Field("ItemPocket", &AbyssSelection::ItemPocket)
        .Field("DayStageDataList", &AbyssSelection::DayStageDataList)
        .Field("NightStageDataList", &AbyssSelection::NightStageDataList)
        .Field("ZoneButtonList", &AbyssSelection::ZoneButtonList)
        .Field("ZoneButtons", &AbyssSelection::ZoneButtons)
        .Field("ZoneLock", &AbyssSelection::ZoneLock)
        .Field("ZoneButtonParent", &AbyssSelection::ZoneButtonParent)
        .Field("InformationWindow", &AbyssSelection::InformationWindow)
        .Field("ZoneDescriptionCSV", &AbyssSelection::ZoneDescriptionCSV)
        .Field("StageDisplayPrefab", &AbyssSelection::StageDisplayPrefab)
        .Field("StageDisplayContent", &AbyssSelection::StageDisplayContent)
        .Field("StageDetailContent", &AbyssSelection::StageDetailContent)
        .Field("_selectedZone", &AbyssSelection::_selectedZone)
        .Field("_selectedDataIndex", &AbyssSelection::_selectedDataIndex)
        .Field("DayButton", &AbyssSelection::DayButton)
        .Field("NightButton", &AbyssSelection::NightButton)
        .Field("BoardCanvas", &AbyssSelection::BoardCanvas)
        .Field("BackgroundPanel", &AbyssSelection::BackgroundPanel)
        .Field("AbyssPanel", &AbyssSelection::AbyssPanel)
        .Field("EnterButton", &AbyssSelection::EnterButton)
        .Field("BackgroundImage", &AbyssSelection::BackgroundImage)
        .Field("BlackoutImage", &AbyssSelection::BlackoutImage)
        .Field("DayBackgroundSprite", &AbyssSelection::DayBackgroundSprite)
        .Field("NightBackgroundSprite", &AbyssSelection::NightBackgroundSprite)
        .Field("ForestBackground", &AbyssSelection::ForestBackground)
        .Field("SnowBackground", &AbyssSelection::SnowBackground)
        .Field("LavaBackground", &AbyssSelection::LavaBackground)
        .Field("TempleBackground", &AbyssSelection::TempleBackground)
        .Field("CastleBackground", &AbyssSelection::CastleBackground)
        .Field("ZoneButtonSpriteList", &AbyssSelection::ZoneButtonSpriteList)
        .Field("SRankSymbol", &AbyssSelection::SRankSymbol)
        .Field("ARankSymbol", &AbyssSelection::ARankSymbol)
        .Field("BRankSymbol", &AbyssSelection::BRankSymbol)
        .Field("CRankSymbol", &AbyssSelection::CRankSymbol)
        .Field("FRankSymbol", &AbyssSelection::FRankSymbol)
        .Field("BlankRankSymbol", &AbyssSelection::BlankRankSymbol)
        .Field("StageNameText", &AbyssSelection::StageNameText)
        .Field("ZoneDescriptionText", &AbyssSelection::ZoneDescriptionText)
        .Field("ZoneBannerParent", &AbyssSelection::ZoneBannerParent)
        .Field("ZoneDetailSegment", &AbyssSelection::ZoneDetailSegment)
        .Field("ZoneBanner", &AbyssSelection::ZoneBanner)
        .Field("ZoneNameText", &AbyssSelection::ZoneNameText)
        .Field("ClearSprite", &AbyssSelection::ClearSprite)
        .Field("NotClearSprite", &AbyssSelection::NotClearSprite)
        .Field("ClearColor", &AbyssSelection::ClearColor)
        .Field("NotClearColor", &AbyssSelection::NotClearColor)
        .Field("DetailPanel", &AbyssSelection::DetailPanel)
        .Field("EnemyListContent", &AbyssSelection::EnemyListContent)
        .Field("EnemyInfoList", &AbyssSelection::EnemyInfoList)
        .Field("EnemyList", &AbyssSelection::EnemyList)
        .Field("MinEnemyInfo", &AbyssSelection::MinEnemyInfo)
        .Field("MinSpiritInfo", &AbyssSelection::MinSpiritInfo)
        .Field("ItemListContent", &AbyssSelection::ItemListContent)
        .Field("ItemInfoList", &AbyssSelection::ItemInfoList)
        .Field("ItemList", &AbyssSelection::ItemList)
        .Field("MinItemInfo", &AbyssSelection::MinItemInfo)
        .Field("ObjectiveInfoList", &AbyssSelection::ObjectiveInfoList)
        .Field("ObjectiveList", &AbyssSelection::ObjectiveList)
        .Field("ZoneScrollbar", &AbyssSelection::ZoneScrollbar)
        .Field("StageScrollbar", &AbyssSelection::StageScrollbar)
        .Method("ShowAbyss", &AbyssSelection::ShowAbyss)
        .Method("ShowAbyssMenu", &AbyssSelection::ShowAbyssMenu)
        .Method("SelectAbyssZone", &AbyssSelection::SelectAbyssZone)
        .Method("ChangeZone", &AbyssSelection::ChangeZone)
        .Method("SelectZone", &AbyssSelection::SelectZone)
        .Method("ChangeMode", &AbyssSelection::ChangeMode)
        .Method("ChangeStageMode", &AbyssSelection::ChangeStageMode)
        .Method("ShowAbyssDetail", &AbyssSelection::ShowAbyssDetail)
        .Method("ShowInformationWindow", &AbyssSelection::ShowInformationWindow)
        .Method("EnterStage", &AbyssSelection::EnterStage)
        .Method("EnterAbyss", &AbyssSelection::EnterAbyss);
}

ENG_REGISTER(AbyssSelection, eng::Behaviour)

}  // namespace game
