/*
 * Drives the pause menu and the player's avatar image. PauseButtonAction is a toggle that keeps
 * GameManager's pause state and the menu's canvas and window in step. Stage name and objectives
 * are filled in once, on the first opening, while loot, area and battle time are read again on
 * each opening because they change during play. Labels and panels that are not set are skipped.
 */
#include "game/stages/GameplayUIController.h"

#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/audio_ui/CharacterAudioController.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoader.h"
#include "game/stages/ItemCollector.h"
#include "game/stages/LevelManager.h"
#include "game/stages/StageResult.h"
#include "game/stages/UIStageObjective.h"

namespace game {
namespace {

constexpr float kLoopFade = 0.2f;

// Lets the callers fill in labels without testing whether each one is set.
void SetText(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

void GameplayUIController::PauseButtonAction() {
    GameManager* game = GameManager::TryGetInstance();
    LevelManager* level = LevelManager::TryGetInstance();
    // Both managers are checked before anything changes, so the pause is never toggled without the
    // menu following.
    if (!game || !level) return;
    if (game->Paused()) {
        game->UnPause(PauseMethods::PauseMenu);
        // Closing puts the panels back to battle info, so the settings page is not left up for the
        // next opening.
        if (SettingElementParent) SettingElementParent->SetActive(false);
        if (BattleInfoElementParent) BattleInfoElementParent->SetActive(true);
        if (PauseWindow) PauseWindow->CloseWindow();
        if (PauseCanvas) PauseCanvas->SetEnabled(false);
        return;
    }
    game->Pause(PauseMethods::PauseMenu);
    if (CharacterManager* characters = CharacterManager::TryGetInstance()) {
        if (Character* knight = characters->Player()) {
            if (auto* sounds = knight->gameObject().GetComponent<CharacterAudioController>()) {
                // The knight's looping sound is faded out over 0.2 seconds so that it does not run
                // on under the menu.
                sounds->StopLoopAudio(true, kLoopFade);
            }
        }
    }
    if (SettingElementParent) SettingElementParent->SetActive(false);
    if (BattleInfoElementParent) BattleInfoElementParent->SetActive(true);
    if (PauseCanvas) PauseCanvas->SetEnabled(true);
    // The static texts and the fresh numbers are written before the window opens, so it does not
    // appear with old values.
    if (!_initPauseMenu) InitPauseMenu();
    ShowBattleInfo();
    if (PauseWindow) PauseWindow->OpenWindow();
}

void GameplayUIController::InitPauseMenu() {
    // Set on entry, so the objective rows are spawned in a single pass; another pass would add a
    // second set beneath the first.
    _initPauseMenu = true;
    LevelManager* level = LevelManager::TryGetInstance();
    const StageData* stage = level ? level->Stage.get() : nullptr;
    if (!stage) return;
    SetText(StageNameText, stage->StageName);
    // Stage ids count from 0, so id 0 is shown as "Stage 1".
    SetText(StageIdText, "Stage " + std::to_string(stage->StageId + 1));
    if (!ObjectivePrefab) return;
    // Without ObjectiveContent the rows are spawned with no parent.
    eng::Transform* parent = ObjectiveContent ? &ObjectiveContent->transform() : nullptr;
    for (const std::string& line : stage->GetObjectiveLines()) {
        eng::GameObject* row = eng::Pool::Spawn(*ObjectivePrefab, eng::Vector3(0.0f, 0.0f, 0.0f), std::nullopt, parent);
        if (!row) continue;
        // The scale is set explicitly so that a row's size does not depend on what the spawn or
        // its new parent left there.
        row->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        if (auto* objective = row->GetComponent<UIStageObjective>()) objective->PrintObjective(line, false, 0.0f);
    }
}

void GameplayUIController::ShowBattleInfo() {
    LevelManager* level = LevelManager::TryGetInstance();
    ItemCollector* collector = ItemCollector::TryGetInstance();
    // A missing collector counts as no loot, and the loot label is written even when there is no
    // LevelManager.
    const size_t loot = collector ? collector->CollectedItemPackList.size() : 0;
    SetText(LootAmountText, std::to_string(loot));
    if (!level) return;
    // The round id also counts from 0: id 2 of 5 rounds reads "Area 3/5".
    SetText(AreaProgressText,
            "Area " + std::to_string(level->CurrentRoundId + 1) + "/" + std::to_string(level->MaxRoundCount));
    SetText(BattleTimeText, StageResult::FormatBattleTime(level->BattleTime));
}

// Quits the whole application; it does not lead back to another scene.
void GameplayUIController::ExitButtonAction() { eng::Application::Quit(); }

void GameplayUIController::ReloadButtonAction() {
    if (SceneLoader* loader = SceneLoader::TryGetInstance()) loader->ReloadSceneAsync();
    // The pause menu's hold is released here as well, so the reloaded stage does not begin paused.
    // This happens even when there is no SceneLoader.
    if (GameManager* game = GameManager::TryGetInstance()) game->UnPause(PauseMethods::PauseMenu);
}

void GameplayUIController::UpdateAvatar(bool critical) {
    if (!AvatarImage) return;
    // The image is switched off and on around the sprite change and ends up enabled, even if it
    // was hidden before the call.
    AvatarImage->SetEnabled(false);
    AvatarImage->SetSprite(critical ? CriticalAvatarSprite : NormalAvatarSprite);
    AvatarImage->SetEnabled(true);
}

void GameplayUIController::Reflect(eng::TypeBuilder<GameplayUIController>& t) {
    t.Field("PlayerHPBarSlider", &GameplayUIController::PlayerHPBarSlider)
        .Field("PlayerHPShadowSlider", &GameplayUIController::PlayerHPShadowSlider)
        .Field("PlayerEnergyBarSlider", &GameplayUIController::PlayerEnergyBarSlider)
        .Field("PlayerHPIndicator", &GameplayUIController::PlayerHPIndicator)
        .Field("PlayerDashPointSlider", &GameplayUIController::PlayerDashPointSlider)
        .Field("PlayerStatusEffectHolder", &GameplayUIController::PlayerStatusEffectHolder)
        .Field("EnemyHealthCanvas", &GameplayUIController::EnemyHealthCanvas)
        .Field("BossHPBarSlider", &GameplayUIController::BossHPBarSlider)
        .Field("BossStatusEffectHolder", &GameplayUIController::BossStatusEffectHolder)
        .Field("BossCanvas", &GameplayUIController::BossCanvas)
        .Field("AvatarImage", &GameplayUIController::AvatarImage)
        .Field("NormalAvatarSprite", &GameplayUIController::NormalAvatarSprite)
        .Field("CriticalAvatarSprite", &GameplayUIController::CriticalAvatarSprite)
        .Field("PauseCanvas", &GameplayUIController::PauseCanvas)
        .Field("PauseWindow", &GameplayUIController::PauseWindow)
        .Field("StageNameText", &GameplayUIController::StageNameText)
        .Field("StageIdText", &GameplayUIController::StageIdText)
        .Field("LootAmountText", &GameplayUIController::LootAmountText)
        .Field("AreaProgressText", &GameplayUIController::AreaProgressText)
        .Field("BattleTimeText", &GameplayUIController::BattleTimeText)
        .Field("ObjectiveContent", &GameplayUIController::ObjectiveContent)
        .Field("ObjectivePrefab", &GameplayUIController::ObjectivePrefab)
        .Field("SettingElementParent", &GameplayUIController::SettingElementParent)
        .Field("BattleInfoElementParent", &GameplayUIController::BattleInfoElementParent)
        .Method("PauseButtonAction", &GameplayUIController::PauseButtonAction)
        .Method("ExitButtonAction", &GameplayUIController::ExitButtonAction)
        .Method("ReloadButtonAction", &GameplayUIController::ReloadButtonAction)
        .Method("UpdateAvatar", &GameplayUIController::UpdateAvatar);
}

ENG_REGISTER(GameplayUIController, eng::Behaviour)

}  // namespace game
