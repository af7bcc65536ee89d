#include "game/audio_ui/BackButton.h"

#include "engine/core/GameObject.h"
#include "game/audio_ui/ModalWindowManager.h"

namespace game {

void BackButton::Awake() { _backButton = GetComponent<eng::Button>(); }

void BackButton::OnEnable() {
    if (!_backButton) return;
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

void BackButton::PlaySfx() { PlayButtonSound("Cancel"); }

void BackButton::PlayButtonSound(const std::string&) {
    // Not wired yet: plays the name through the audio manager, when one exists, once that
    // manager lands.
}

void BackButton::Reflect(eng::TypeBuilder<BackButton>& b) { b.Method("PlaySfx", &BackButton::PlaySfx); }

ENG_REGISTER(BackButton, eng::Behaviour)

}  // namespace game
