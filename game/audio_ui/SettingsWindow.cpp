/*
 * Connects the settings controls to the game manager's volumes and to the language setting. The
 * window keeps no copy of the volumes: the change methods write straight to the manager, and
 * RefreshSliders reads them back on enable and on every open. Opening shows the window and then
 * unfolds its panel, while closing hides the window at once. A missing manager, slider or panel
 * skips only the step that needs it.
 */
#include "game/audio_ui/SettingsWindow.h"

#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/platform/Localization.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweening.h"
#include "game/audio_ui/AudioManager.h"
#include "game/audio_ui/ModalWindowManager.h"
#include "game/core/GameManager.h"

namespace game {

void SettingsWindow::OnEnable() { RefreshSliders(); }

void SettingsWindow::RefreshSliders() {
    GameManager* gm = GameManager::TryGetInstance();
    if (!gm) return;
    if (MusicVolumeSlider) MusicVolumeSlider->SetValue(gm->MusicVolume());
    if (SfxVolumeSlider) SfxVolumeSlider->SetValue(gm->SfxVolume());
}

void SettingsWindow::OpenWindow() {
    // Done before the window is shown, so it appears with the current volumes.
    RefreshSliders();
    AudioManager::PlayIfPresent("Button Press");
    if (SettingWindow) SettingWindow->SetActive(true);
    // Without a panel the window still opens, just with no animation.
    if (!SettingsPanel) return;
    eng::Transform& panel = SettingsPanel->transform();
    eng::tween::KillTarget(&panel);  // a reopen starts the animation over
    // Height starts at zero with full width, so the panel unfolds vertically; set before the
    // tween, which runs from the current scale.
    panel.SetLocalScale(eng::Vector3(1.0f, 0.0f, 1.0f));
    eng::tween::Scale(panel, eng::Vector3(1.0f, 1.0f, 1.0f), kOpenDuration)
        .SetEase(eng::Ease::InExpo)
        .SetUpdate(true);
}

void SettingsWindow::CloseWindow() {
    if (SettingWindow) SettingWindow->SetActive(false);
    AudioManager::PlayIfPresent("Cancel");
}

void SettingsWindow::ChangeMusicVolume(float vol) {
    if (GameManager* gm = GameManager::TryGetInstance()) gm->SetMusicVolume(vol);
}

void SettingsWindow::ChangeSfxVolume(float vol) {
    if (GameManager* gm = GameManager::TryGetInstance()) gm->SetSfxVolume(vol);
}

void SettingsWindow::SetLanguage(std::string language) {
    // Set before the modal lookup, so the language changes even when no notice can be shown.
    eng::Localization::SetLanguage(language);
    ModalWindowManager* modal = ModalWindowManager::TryGetInstance();
    if (!modal) return;
    // The notice is written in the language just chosen; a name other than exactly "Indonesian"
    // gets the English text.
    if (language == "Indonesian") {
        modal->Message("Pemberitahuan", "Beberapa teks mungkin tidak langsung berubah setelah mengganti bahasa.", true);
    } else {
        modal->Message("Notice", "Some text may not change immediately after switching language.", true);
    }
}

void SettingsWindow::Reflect(eng::TypeBuilder<SettingsWindow>& b) {
    b.Field("SettingWindow", &SettingsWindow::SettingWindow)
        .Field("SettingsPanel", &SettingsWindow::SettingsPanel)
        .Field("MusicVolumeSlider", &SettingsWindow::MusicVolumeSlider)
        .Field("SfxVolumeSlider", &SettingsWindow::SfxVolumeSlider)
        .Method("OpenWindow", &SettingsWindow::OpenWindow)
        .Method("CloseWindow", &SettingsWindow::CloseWindow)
        .Method("ChangeMusicVolume", &SettingsWindow::ChangeMusicVolume)
        .Method("ChangeSfxVolume", &SettingsWindow::ChangeSfxVolume)
        .Method("SetLanguage", &SettingsWindow::SetLanguage);
}

ENG_REGISTER(SettingsWindow, eng::Behaviour)

}  // namespace game
