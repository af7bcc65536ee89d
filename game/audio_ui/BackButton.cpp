/*
 * Ties a button to the window manager's back events for as long as it is enabled, and adds the
 * click sound beside that. Awake has to find the button first; without one, enabling and disabling
 * do nothing of use.
 */
#include "game/audio_ui/BackButton.h"

#include "game/audio_ui/AudioManager.h"

#include "engine/core/GameObject.h"
#include "game/audio_ui/ModalWindowManager.h"

namespace game {

void BackButton::Awake() { _backButton = GetComponent<eng::Button>(); }

void BackButton::OnEnable() {
    if (!_backButton) return;
    // The flag keeps a repeated enable from adding a second listener, which would sound twice per
    // press.
    if (!_sfxAdded) {
        _sfxConnection = _backButton->onClick.AddListener([this] { PlaySfx(); });
        _sfxAdded = true;
    }
    if (ModalWindowManager* manager = ModalWindowManager::Instance()) manager->AddBackEvent(*_backButton);
}

void BackButton::OnDisable() {
    if (_backButton && _sfxAdded) _backButton->onClick.RemoveListener(_sfxConnection);
    _sfxAdded = false;
    if (!_backButton) return;
    if (ModalWindowManager* manager = ModalWindowManager::TryGetInstance()) manager->RemoveBackEvent(*_backButton);
}

void BackButton::PlaySfx() { AudioManager::PlayIfPresent("Cancel"); }


void BackButton::Reflect(eng::TypeBuilder<BackButton>& b) { b.Method("PlaySfx", &BackButton::PlaySfx); }

ENG_REGISTER(BackButton, eng::Behaviour)

}  // namespace game
