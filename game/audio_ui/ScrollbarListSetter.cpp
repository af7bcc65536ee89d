/*
 * Enabling and disabling both write the start value through one helper, using the Scrollbar that
 * Awake looks up; without one they do nothing.
 */
#include "game/audio_ui/ScrollbarListSetter.h"

#include "engine/core/GameObject.h"

namespace game {

// The resets need this reference, so the lookup has to come first.
void ScrollbarListSetter::Awake() { _scrollbar = GetComponent<eng::Scrollbar>(); }

void ScrollbarListSetter::OnEnable() { ResetScroll(); }

void ScrollbarListSetter::OnDisable() { ResetScroll(); }

void ScrollbarListSetter::ResetScroll() {
    if (_scrollbar) _scrollbar->SetValue(ScrollbarStartValue);
}

void ScrollbarListSetter::Reflect(eng::TypeBuilder<ScrollbarListSetter>& b) {
    b.Field("ScrollbarStartValue", &ScrollbarListSetter::ScrollbarStartValue);
}

ENG_REGISTER(ScrollbarListSetter, eng::Behaviour)

}  // namespace game
