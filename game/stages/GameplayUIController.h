#pragma once
#include "engine/assets/AssetRef.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio_ui/SettingsWindow.h"
#include "game/core/Singleton.h"
#include "game/stages/StatusEffectUIHolder.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The battle HUD: the widgets the knight's and the boss's bars are wired to, the enemy
// health and boss canvases, the knight's portrait, and the pause menu with the battle's
// information next to the settings.
class GameplayUIController : public Singleton<GameplayUIController> {
public:
    eng::Ref<eng::Slider> PlayerHPBarSlider;
    eng::Ref<eng::Slider> PlayerHPShadowSlider;
    eng::Ref<eng::Slider> PlayerEnergyBarSlider;
    eng::Ref<eng::Text> PlayerHPIndicator;
    eng::Ref<eng::Image> PlayerDashPointSlider;
    eng::Ref<StatusEffectUIHolder> PlayerStatusEffectHolder;
    eng::Ref<eng::Canvas> EnemyHealthCanvas;  // hidden while the knight is blinded
    eng::Ref<eng::Slider> BossHPBarSlider;
    eng::Ref<StatusEffectUIHolder> BossStatusEffectHolder;
    eng::Ref<eng::Canvas> BossCanvas;
    eng::Ref<eng::Image> AvatarImage;
    eng::AssetRef<eng::Sprite> NormalAvatarSprite;
    eng::AssetRef<eng::Sprite> CriticalAvatarSprite;
    eng::Ref<eng::Canvas> PauseCanvas;
    eng::Ref<SettingsWindow> PauseWindow;
    eng::Ref<eng::Text> StageNameText;
    eng::Ref<eng::Text> StageIdText;
    eng::Ref<eng::Text> LootAmountText;
    eng::Ref<eng::Text> AreaProgressText;
    eng::Ref<eng::Text> BattleTimeText;
    eng::Ref<eng::RectTransform> ObjectiveContent;
    eng::Ref<eng::GameObject> ObjectivePrefab;  // a UIStageObjective row
    eng::Ref<eng::GameObject> SettingElementParent;
    eng::Ref<eng::GameObject> BattleInfoElementParent;

    // Opens the pause menu, or closes it when the game is paused. Needs the game manager
    // and the stage run.
    void PauseButtonAction();
    void ExitButtonAction();
    void ReloadButtonAction();
    void UpdateAvatar(bool critical);

    bool PauseMenuBuilt() const { return _initPauseMenu; }

    static void Reflect(eng::TypeBuilder<GameplayUIController>& t);

private:
    // The stage's name, number and objective rows; once per scene, never refreshed.
    void InitPauseMenu();
    void ShowBattleInfo();

    bool _initPauseMenu = false;
};

}  // namespace game
