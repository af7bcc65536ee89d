/*
 * Awake copies DefaultValue once and each enable writes that copy, so a later change to
 * DefaultValue does not reach the scroll bar.
 */
#include "game/audio_ui/ScrollbarSetter.h"

#include "engine/core/GameObject.h"

namespace game {

void ScrollbarSetter::Awake() {
    _scroll = GetComponent<eng::Scrollbar>();
    _lastValue = DefaultValue;
}

void ScrollbarSetter::OnEnable() {
    if (_scroll) _scroll->SetValue(_lastValue);
}

void ScrollbarSetter::Reflect(eng::TypeBuilder<ScrollbarSetter>& b) {
    b.Field("DefaultValue", &ScrollbarSetter::DefaultValue);
}

ENG_REGISTER(ScrollbarSetter, eng::Behaviour)

}  // namespace game
