/*
 * Adds a click sound to the engine's button for as long as it is enabled, and replaces its state
 * change with one that fades every graphic found on it and below it to the same tint.
 */
#include "game/audio_ui/MultiGraphicButton.h"

#include "game/audio_ui/AudioManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace game {

void MultiGraphicButton::OnEnable() {
    eng::Button::OnEnable();
    IconImage = GetComponentInChildren<eng::Image>();
    TextLabel = GetComponentInChildren<eng::Text>();
    // Together with OnDisable this flag keeps a single sound listener, however often the button is
    // switched on and off.
    if (!_sfxAdded) {
        _sfxConnection = onClick.AddListener([this] { PlaySfx(); });
        _sfxAdded = true;
    }
    if (IconImage) _iconColor = IconImage->color();
    if (TextLabel) _textColor = TextLabel->color();
}

void MultiGraphicButton::OnDisable() {
    eng::Button::OnDisable();
    if (_sfxAdded) onClick.RemoveListener(_sfxConnection);
    _sfxAdded = false;
}

void MultiGraphicButton::DoStateTransition(SelectionState state, bool instant) {
    // An inactive button starts no fades.
    if (!gameObject().activeInHierarchy()) return;
    eng::Color tint = eng::Color::white();
    switch (state) {
        case SelectionState::Normal: tint = colors.normalColor; break;
        case SelectionState::Highlighted: tint = colors.highlightedColor; break;
        case SelectionState::Pressed: tint = colors.pressedColor; break;
        case SelectionState::Selected: tint = colors.selectedColor; break;
        case SelectionState::Disabled: tint = colors.disabledColor; break;
        default: break;
    }
    // A duration of zero applies the tint at once.
    const float duration = instant ? 0.0f : colors.fadeDuration;
    // Searched anew at each state change, so graphics added after enabling are tinted too.
    for (eng::Graphic* graphic : GetComponentsInChildren<eng::Graphic>()) {
        graphic->CrossFadeColor(tint, duration, true, true);
    }
}

void MultiGraphicButton::PlaySfx() { AudioManager::PlayIfPresent("Cancel"); }


void MultiGraphicButton::Reflect(eng::TypeBuilder<MultiGraphicButton>& b) {
    b.Method("PlaySfx", &MultiGraphicButton::PlaySfx);
}

ENG_REGISTER(MultiGraphicButton, eng::Button)

}  // namespace game
