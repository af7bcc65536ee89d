/*
 * On enable, takes a button index from the stored preference or else from a default, and hands it
 * to SetActiveButton, which repaints the group and writes the index back.
 */
#include "game/audio_ui/ButtonWithState.h"

#include "engine/platform/Localization.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"

namespace game {

namespace {

eng::Image* ImageOf(eng::Button& button) {
    // The target graphic is asked first because it may sit on another object than the button.
    if (auto* image = dynamic_cast<eng::Image*>(button.targetGraphic.get())) return image;
    return button.GetComponent<eng::Image>();
}

}  // namespace

void ButtonWithState::OnEnable() {
    // A stored index ends the method, so the defaults below matter only until a choice has been
    // saved.
    if (eng::Prefs::HasKey(ButtonName)) {
        SetActiveButton(eng::Prefs::GetInt(ButtonName));
        return;
    }
    if (DefaultButtonIndex < 0) return;
    // The language group takes its default from the current language; DefaultButtonIndex then only
    // has to be non-negative to get here.
    if (ButtonName == kLanguageGroup) {
        SetActiveButton(eng::Localization::CurrentLanguage() == "Indonesian" ? 1 : 0);
    } else {
        SetActiveButton(DefaultButtonIndex);
    }
}

void ButtonWithState::SetActiveButton(int index) {
    // A hand-edited preference file can hold any number.
    if (index < 0 || index >= static_cast<int>(ButtonList.size())) return;
    for (int i = 0; i < static_cast<int>(ButtonList.size()); ++i) {
        eng::Button* button = ButtonList[static_cast<size_t>(i)].get();
        // An empty slot is skipped but keeps its position, so the later indexes do not shift.
        if (!button) continue;
        if (eng::Image* image = ImageOf(*button)) image->SetSprite(i == index ? SelectedSprite : NonActiveSprite);
    }
    // Defaults are saved too, so one applied on the first opening counts as a stored choice from
    // then on.
    eng::Prefs::SetInt(ButtonName, index);
}

void ButtonWithState::Reflect(eng::TypeBuilder<ButtonWithState>& b) {
    b.Field("ButtonName", &ButtonWithState::ButtonName)
        .Field("SelectedSprite", &ButtonWithState::SelectedSprite)
        .Field("NonActiveSprite", &ButtonWithState::NonActiveSprite)
        .Field("DefaultButtonIndex", &ButtonWithState::DefaultButtonIndex)
        .Field("ButtonList", &ButtonWithState::ButtonList)
        .Method("SetActiveButton", &ButtonWithState::SetActiveButton);
}

ENG_REGISTER(ButtonWithState, eng::Behaviour)

}  // namespace game
