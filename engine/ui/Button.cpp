/*
 * Sends pointer clicks, submits and scripted presses through one gate, Press, so that all three
 * obey the same active and interactable checks.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/TypeBuilder.h"

namespace eng {

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::OnSubmit(BaseEventData&) { Press(); }

void Button::Reflect(TypeBuilder<Button>& t) { t.Field("onClick", &Button::onClick).Method("Press", &Button::Press); }

ENG_REGISTER(Button, Selectable)

}  // namespace eng
