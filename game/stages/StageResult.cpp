#include "game/stages/StageResult.h"

#include <cmath>
#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/Tweening.h"
#include "game/audio_ui/GameplayAudioManager.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/characters/CharacterManager.h"
#include "game/core/DataManager.h"
#include "game/core/EntityDatabase.h"
#include "game/core/IconLoader.h"
#include "game/progression/ItemDisplayUI.h"
#include "game/stages/ComboCounter.h"
#include "game/stages/ItemCollector.h"
#include "game/stages/LevelManager.h"
#include "game/stages/StageData.h"
#include "game/stages/StageReference.h"
#include "game/stages/UIStageObjective.h"
#include "game/story/QuestManager.h"
#include "game/story/StoryTracker.h"

namespace game {

void StageResult::Awake() {
    if (LevelManager* level = LevelManager::TryGetInstance()) {
        if (const StageData* stage = level->Stage.get()) {
            _evaluateClearTime = stage->EvaluateClearTime;
            _evaluateKill = stage->EvaluateKill;
            _evaluateDamageTaken = stage->EvaluateDamageTaken;
            _evaluateCombo = stage->EvaluateCombo;
        }
    }
    if (CharacterImage) CharacterImage->SetEnabled(false);
    if (StageResultCanvas) StageResultCanvas->SetEnabled(false);
    if (BlackPanel) BlackPanel->SetActive(false);
    if (ResultPanel) ResultPanel->gameObject().SetActive(false);
}

void StageResult::Update() {
    if (!eng::Input::GetDeveloperKeyDown(eng::KeyCode::U)) return;
    if (DataManager* data = DataManager::TryGetInstance()) {
        data->AddKnightPoint(300);
        data->NotifyDataUpdate();
    }
}

int StageResult::Score(int totalScore, int maxScore, bool success) {
    if (!success) return 1;
    if (totalScore == maxScore) return 5;
    // In float: in double 2/3 falls just below 0.6666667.
    const float ratio = static_cast<float>(totalScore) / static_cast<float>(maxScore);
    if (ratio >= 0.6666667f) return 4;
    if (ratio >= 0.33333334f) return 3;
    return 2;
}

int StageResult::KnightPoints(const StageData& stage, bool success) {
    if (!success) return 0;
    int enemies = 0;
    for (const RoundSpawnerData& round : stage.RoundSpawnerDataList) enemies += round.MaxEnemySpawned;
    return eng::Mathf::RoundToInt(static_cast<float>(stage.BossRankPointReward) +
                                  static_cast<float>(stage.BaseRankPointReward) * static_cast<float>(enemies));
}

std::string StageResult::FormatBattleTime(float seconds) {
    const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    const int wholeSeconds = static_cast<int>(std::fmod(seconds, 60.0f));
    std::string secs = std::to_string(wholeSeconds);
    if (secs.size() < 2) secs = "0" + secs;
    return std::to_string(minutes) + ":" + secs;
}

std::string StageResult::StageObjectiveId(const StageData& stage, bool night) {
    return "Stage " + std::to_string(stage.ZoneId) + " " + std::to_string(stage.StageId) + (night ? " Night" : "");
}

void StageResult::ShowResult(bool clear) {
    ++_showCount;
    _clear = clear;
    const bool success = clear;
    LevelManager* level = LevelManager::TryGetInstance();
    const StageData* stage = level ? level->Stage.get() : nullptr;
    ItemCollector* collector = ItemCollector::TryGetInstance();

    if (collector) _goldAmount = collector->CollectedMoney;
    if (level) {
        _clearTime = level->BattleTime;
        _useUltimate = level->HasUsedUltimate;
    }
    if (CharacterManager* characters = CharacterManager::TryGetInstance()) {
        Character* knight = characters->Player();
        if (knight && knight->CharacterController) _damageTaken = knight->CharacterController->DamageTakenCumulative();
    }
    if (ComboCounter* combo = ComboCounter::TryGetInstance()) _highestCombo = combo->HighestCombo();
    if (IconLoader* icons = IconLoader::TryGetInstance()) icons->LoadIconBundle();

    if (BlackPanel) BlackPanel->SetActive(true);
    if (eng::RectTransform* panel = ResultPanel.get()) {
        panel->gameObject().SetActive(true);
        panel->transform().SetLocalScale({1.0f, 0.0f, 1.0f});
        eng::tween::ScaleY(panel->transform(), 1.0f, 0.2f);
    }
    if (StageResultCanvas) StageResultCanvas->SetEnabled(true);
    if (StageStatusText) StageStatusText->SetText(success ? "STAGE CLEAR" : "STAGE FAILED");
    if (RetryButton) RetryButton->SetActive(false);
    if (HomeButton) HomeButton->SetActive(false);

    const int gold = success ? _goldAmount : 0;
    const int knightPoints = stage ? KnightPoints(*stage, success) : 0;
    if (KnightPointAmountText) KnightPointAmountText->SetText(std::to_string(knightPoints));
    if (BattleTimeText) BattleTimeText->SetText(FormatBattleTime(_clearTime));
    if (DamageTakenText) DamageTakenText->SetText(std::to_string(_damageTaken));

    if (level) ShowObjectiveRows(success);

    if (collector) {
        ShowCollectedItems(success);
        if (GoldAmountText) GoldAmountText->SetText(std::to_string(gold));
    }

    if (success && stage) ReportStageObjective(*stage);

    if (!success) _maxScore = 0;
    _score = Score(_totalScore, _maxScore, success);

    DataManager* data = DataManager::TryGetInstance();
    if (stage && data && stage->ZoneId != kNoScoreZone && stage->StageId >= 0) {
        data->ActivePlayerData.UpdateStageScore(stage->ZoneId, stage->StageId, _score, StageReference::Night ? 1 : 0);
    }
    if (data) data->AddKnightPoint(knightPoints);

    const float rowsTime = static_cast<float>(_maxScore) * kRowDelay;
    eng::tween::DelayedCall(rowsTime + kButtonsDelay, [this] { ShowButtons(); }).SetTarget(this);

    if (eng::Image* pose = CharacterImage.get()) {
        pose->SetSprite(success ? WinPoseSprite.get() : LosePoseSprite.get());
        pose->SetEnabled(true);
        pose->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
        eng::tween::Scale(pose->transform(), 1.0f, 0.15f).SetEase(eng::Ease::OutElastic).SetDelay(rowsTime + kButtonsDelay);
    }
    if (KnightPointAmountText) {
        eng::Ref<eng::Text> label = KnightPointAmountText;
        eng::tween::Value(static_cast<float>(knightPoints), 0.0f, 1.0f,
                          [label](float value) {
                              if (label) label->SetText(std::to_string(static_cast<int>(value)));
                          })
            .SetDelay(rowsTime + 1.0f)
            .SetTarget(label.get());
    }

    if (StageReference::ConsumableUsedUniqueId != -1) {
        if (data) data->ActivePlayerData.RemoveItemByUniqueId(StageReference::ConsumableUsedUniqueId, -1);
        StageReference::ConsumableUsedUniqueId = -1;
    }
}

void StageResult::ShowObjectiveRows(bool success) {
    LevelManager* level = LevelManager::TryGetInstance();
    const StageData* stage = level ? level->Stage.get() : nullptr;
    if (!stage) return;
    const std::vector<std::string> lines = stage->GetObjectiveLines();
    size_t next = 0;
    auto lineText = [&]() { return next < lines.size() ? lines[next++] : std::string(); };
    // Without a combo counter no burst was counted: the kill objective sees 0.
    ComboCounter* combo = ComboCounter::TryGetInstance();
    const int highestKill = combo ? combo->HighestKillNumber() : 0;
    if (_evaluateClearTime) AddObjectiveRow(lineText(), stage->ReachTargetClearTime(_clearTime), success);
    if (_evaluateCombo) AddObjectiveRow(lineText(), stage->ReachTargetCombo(_highestCombo), success);
    if (_evaluateDamageTaken) AddObjectiveRow(lineText(), stage->ReachDamageTaken(_damageTaken), success);
    if (stage->EvaluateNoUltimate) AddObjectiveRow(lineText(), !level->HasUsedUltimate, success);
    if (stage->EvaluateKill) AddObjectiveRow(lineText(), stage->ReachTargetKill(highestKill), success);
}

void StageResult::AddObjectiveRow(const std::string& line, bool met, bool success) {
    _maxScore += 1;
    if (met) _totalScore += 1;
    if (!StageObjectivePrefab) return;
    eng::Transform* parent = ObjectivesContent ? &ObjectivesContent->transform() : nullptr;
    eng::GameObject* row = eng::Pool::Spawn(*StageObjectivePrefab, eng::Vector3(0.0f, 0.0f, 0.0f), std::nullopt, parent);
    if (!row) return;
    row->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (UIStageObjective* objective = row->GetComponent<UIStageObjective>()) {
        objective->PrintObjective(line, met && success, static_cast<float>(_maxScore) * kRowDelay);
    }
}

int StageResult::ShowCollectedItems(bool success) {
    int shown = 0;
    ItemCollector* collector = ItemCollector::TryGetInstance();
    DataManager* data = DataManager::TryGetInstance();
    EntityDatabase* database = EntityDatabase::TryGetInstance();
    IconLoader* icons = IconLoader::TryGetInstance();
    if (success && collector) {
        for (const ItemPack& pack : collector->CollectedItemPackList) {
            for (int unit = 0; unit < pack.Amount; ++unit) {
                if (database && data) {
                    if (std::optional<CollectibleItem> item =
                            database->ConvertPackToCollectible(pack.UniqueId, pack.Level, pack.Id)) {
                        data->ActivePlayerData.AddItemToInventory(*item, item->ItemType);
                    }
                }
                eng::Sprite* icon = nullptr;
                std::string name;
                if (database) {
                    if (icons) icon = icons->LoadIcon(database->GetItemIconBundleName(pack.UniqueId),
                                                      database->GetItemIconName(pack.UniqueId));
                    name = database->GetItemName(pack.UniqueId).value_or("");
                }
                PlaceItemDisplay(icon, name, 1, pack.Level, pack.UniqueId);
                ++shown;
            }
        }
        if (data) data->ActivePlayerData.Money += _goldAmount;
    }
    for (int placed = shown; placed < MinShowItem; ++placed) PlaceItemDisplay(nullptr, "", -1, -1, -1);
    return shown < MinShowItem ? MinShowItem : shown;
}

void StageResult::PlaceItemDisplay(eng::Sprite* icon, const std::string& name, int amount, int level, int uniqueId) {
    if (!ItemDisplayPrefab) return;
    eng::Transform* parent = CollectedItemContent ? &CollectedItemContent->transform() : nullptr;
    eng::GameObject* display = eng::Pool::Spawn(*ItemDisplayPrefab, eng::Vector3(0.0f, 0.0f, 0.0f), std::nullopt, parent);
    if (!display) return;
    display->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (ItemDisplayUI* widget = display->GetComponent<ItemDisplayUI>()) widget->SetItem(icon, name, amount, level, uniqueId);
}

void StageResult::ReportStageObjective(const StageData& stage) {
    const std::string id = StageObjectiveId(stage, StageReference::Night);
    try {
        if (StoryTracker* story = StoryTracker::TryGetInstance()) story->EvaluateObjective(id);
        if (QuestManager* quests = QuestManager::TryGetInstance()) {
            quests->UpdateQuest(id, 1);
            quests->UpdateStoryQuest(id, 1);
            quests->UpdateAchievement(id, 1, -1, false);
        }
    } catch (const std::exception& e) {
        // The result still scores and saves.
        eng::Log::Error("StageResult on '" + gameObject().name + "': reporting '" + id + "' failed: " + e.what());
    }
}

void StageResult::ShowButtons() {
    if (GameplayAudioManager* audio = GameplayAudioManager::TryGetInstance()) audio->PlaySound("Stamp");
    if (DataManager* data = DataManager::TryGetInstance()) data->NotifyDataUpdate();
    if (RetryButton) RetryButton->SetActive(true);
    if (HomeButton) HomeButton->SetActive(true);
}

void StageResult::Reflect(eng::TypeBuilder<StageResult>& t) {
    t.Field("ResultPanel", &StageResult::ResultPanel)
        .Field("BlackPanel", &StageResult::BlackPanel)
        .Field("StageStatusText", &StageResult::StageStatusText)
        .Field("GoldAmountText", &StageResult::GoldAmountText)
        .Field("KnightPointAmountText", &StageResult::KnightPointAmountText)
        .Field("BattleTimeText", &StageResult::BattleTimeText)
        .Field("DamageTakenText", &StageResult::DamageTakenText)
        .Field("ObjectivesContent", &StageResult::ObjectivesContent)
        .Field("RetryButton", &StageResult::RetryButton)
        .Field("HomeButton", &StageResult::HomeButton)
        .Field("CollectedItemContent", &StageResult::CollectedItemContent)
        .Field("StageResultCanvas", &StageResult::StageResultCanvas)
        .Field("CharacterImage", &StageResult::CharacterImage)
        .Field("WinPoseSprite", &StageResult::WinPoseSprite)
        .Field("LosePoseSprite", &StageResult::LosePoseSprite)
        .Field("StageObjectivePrefab", &StageResult::StageObjectivePrefab)
        .Field("ItemDisplayPrefab", &StageResult::ItemDisplayPrefab)
        .Field("MinShowItem", &StageResult::MinShowItem)
        .Method("ShowResult", &StageResult::ShowResult);
}

ENG_REGISTER(StageResult, eng::Behaviour)

}  // namespace game
