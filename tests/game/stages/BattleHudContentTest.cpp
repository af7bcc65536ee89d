/*
 * Plays the shipped battle headless until it is ready, then checks that the HUD, the knight and
 * the enemy bars refer to the same live objects. The constructor points the engine at the shipped
 * content before the run starts. The test reads the running scene through its singletons, adds one
 * slime to exercise the enemy bars, and pauses and resumes at the end.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Settings.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterManager.h"
#include "game/stages/GameplayUIController.h"
#include "game/stages/HealthBar.h"
#include "game/stages/LevelManager.h"
#include "game/stages/PlayerStatusUIController.h"
#include "game/stages/StageAutoplay.h"
#include "game/stages/UIHealthBars.h"
#include "tests/game/core/SaveFixture.h"

namespace game::testing {
namespace {

// The shipped battle HUD of "Scene 03", played headless into the first round.
class BattleHudContentTest : public SaveFixture {
protected:
    BattleHudContentTest() {
        eng::Application::SetContentRoot(SourceDir() / "content");
        eng::Settings::Load(SourceDir() / "content" / "settings.json");
        // Scripted input is static, so keys still held from an earlier test are let go before the
        // run.
        eng::Input::Script::ReleaseAll();
        log.Clear();
    }
};

TEST_F(BattleHudContentTest, TheKnightsBarsTheEnemyBarsAndThePauseMenuAreWired) {
    const StageAutoplay::Result result = StageAutoplay::Run(runtime(), 300, nullptr);
    ASSERT_TRUE(result.battleReady);
    GameplayUIController* hud = GameplayUIController::TryGetInstance();
    ASSERT_NE(hud, nullptr);
    Character* knight = CharacterManager::TryGetInstance()->Player();
    ASSERT_NE(knight, nullptr);
    auto* bars = knight->gameObject().GetComponent<PlayerStatusUIController>();
    ASSERT_NE(bars, nullptr);
    // Compares the pointers: the knight must drive the very slider the HUD shows, not another one
    // like it.
    EXPECT_EQ(bars->HPBarSlider.get(), hud->PlayerHPBarSlider.get());
    ASSERT_NE(hud->PlayerHPIndicator.get(), nullptr);
    const std::string max = std::to_string(knight->CurrentCharacterStatus.MaxHealth);
    EXPECT_EQ(hud->PlayerHPIndicator->text(), std::to_string(knight->CurrentHealth) + " / " + max);
    EXPECT_NE(hud->EnemyHealthCanvas.get(), nullptr);
    EXPECT_FALSE(hud->BossCanvas->enabled());

    // A slime from the shipped template, placed in front of the battle camera.
    eng::AssetBundle* enemies = nullptr;
    // The battle may have loaded this bundle already. The loaded one is reused, and the file is
    // opened only when none is found.
    for (eng::AssetBundle* b : eng::AssetBundle::GetAllLoadedAssetBundles()) {
        if (b->name == "enemy_forest") enemies = b;
    }
    if (!enemies) enemies = eng::AssetBundle::LoadFromFile("enemy_forest");
    ASSERT_NE(enemies, nullptr);
    eng::GameObject* slime = enemies->LoadAsset<eng::GameObject>("Slime");
    ASSERT_NE(slime, nullptr);
    // The list of active bars is shared by the scene, so the slime's bar is recognised by the
    // growth of one and read from the back.
    const size_t before = HealthBar::Active.size();
    eng::Instantiate(*slime, knight->transform().position(), slime->transform().rotation(), nullptr);
    ASSERT_EQ(HealthBar::Active.size(), before + 1);
    EXPECT_FLOAT_EQ(HealthBar::Active.back()->HealthPercentage(), 1.0f);
    auto* enemyBars = hud->EnemyHealthCanvas->gameObject().GetComponentInChildren<UIHealthBars>();
    ASSERT_NE(enemyBars, nullptr);
    enemyBars->Rebuild();
    // Each full bar adds eight vertices, so two active bars would give 16. Rebuild is called first
    // because the slime has only just appeared and no frame has run since.
    EXPECT_EQ(enemyBars->mesh().currentVertCount(), static_cast<int>(HealthBar::Active.size()) * 8);  // full bars

    // The same action pauses and resumes. The first call stops time and fills the pause texts, and
    // the second sets the time scale, which is static, back to 1.
    hud->PauseButtonAction();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_TRUE(hud->PauseCanvas->enabled());
    EXPECT_EQ(hud->AreaProgressText->text(), "Area 1/3");
    EXPECT_EQ(hud->StageNameText->text(), LevelManager::TryGetInstance()->Stage->StageName);
    // One child is expected for each objective line of the current stage.
    EXPECT_EQ(hud->ObjectiveContent->transform().childCount(),
              static_cast<int>(LevelManager::TryGetInstance()->Stage->GetObjectiveLines().size()));
    hud->PauseButtonAction();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(hud->PauseCanvas->enabled());
}

}  // namespace
}  // namespace game::testing
