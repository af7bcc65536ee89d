#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace game {

// The settings panel (also the battle's pause window): music and effect volume sliders on
// the game manager's global settings, language buttons, and an open animation that runs
// in unscaled time so it works while the game is paused.
class SettingsWindow : public eng::Behaviour {
public:
    static constexpr float kOpenDuration = 0.2f;

    eng::Ref<eng::GameObject> SettingWindow;
    eng::Ref<eng::RectTransform> SettingsPanel;
    eng::Ref<eng::Slider> MusicVolumeSlider;
    eng::Ref<eng::Slider> SfxVolumeSlider;

    void OnEnable() override;

    void OpenWindow();
    void CloseWindow();
    // Both do nothing without a game manager.
    void ChangeMusicVolume(float vol);
    void ChangeSfxVolume(float vol);
    // "English" or "Indonesian"; texts already on screen are not refreshed.
    void SetLanguage(std::string language);

    static void Reflect(eng::TypeBuilder<SettingsWindow>& b);

private:
    // The sliders' change handlers write the same values back.
    void RefreshSliders();
};

}  // namespace game
