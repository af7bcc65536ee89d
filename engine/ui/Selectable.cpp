/*
 * Turns pointer, selection and interactability changes into one visual state and shows it on the
 * target graphic. The event handlers each set a flag and then re-evaluate; currentSelectionState()
 * ranks the flags, and DoStateTransition() picks the colour or sprite for the result.
 * Interactability combines the widget's own switch with the canvas groups, and changes to either
 * go straight to DoStateTransition(). Enabling rebuilds the state without a fade, and disabling
 * clears the flags and the look.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace eng {

void Selectable::SetInteractable(bool value) {
    if (value == interactable_) return;
    // Stored before the selection is dropped, so a deselect callback arriving meanwhile finds the
    // widget not interactable and leaves the visuals to the transition at the end.
    interactable_ = value;
    if (!interactable_) {
        EventSystem* es = EventSystem::current();
        if (es && es->currentSelectedGameObject() == &gameObject()) es->SetSelectedGameObject(nullptr);
    }
    DoStateTransition(currentSelectionState(), false);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // A call made while the event system is already changing its selection is dropped, so
    // selections do not nest.
    if (!es || es->alreadySelecting()) return;
    es->SetSelectedGameObject(&gameObject());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order is the priority: a pressed widget that is also selected and hovered shows Pressed,
    // and a selected one under the pointer shows Selected rather than Highlighted.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
    EventSystem* es = EventSystem::current();
    if (IsInteractable() && es) es->SetSelectedGameObject(&gameObject());
    // Recorded even when the widget is not interactable; the evaluation below then changes nothing
    // on screen, but the flag counts once interaction is allowed again.
    isPointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    isPointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnCanvasGroupChanged() {
    const bool allow = CanvasGroup::AllowsInteraction(gameObject());
    // Only a flip of the groups' combined answer matters, so other group changes do not restart
    // the fade.
    if (allow == groupsAllowInteraction_) return;
    groupsAllowInteraction_ = allow;
    // Called directly because EvaluateAndTransitionToSelectionState() returns early when
    // interaction is blocked, and the Disabled look would never appear.
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    if (!IsActive() || !IsInteractable()) return;
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!gameObject().activeInHierarchy()) return;
    Color tint = Color::black();
    Sprite* sprite = nullptr;
    switch (state) {
        // The sprite stays null here, so with the sprite swap a return to Normal removes the
        // override.
        case SelectionState::Normal: tint = colors.normalColor; break;
        case SelectionState::Highlighted:
            tint = colors.highlightedColor;
            sprite = spriteState.highlightedSprite.get();
            break;
        case SelectionState::Pressed:
            tint = colors.pressedColor;
            sprite = spriteState.pressedSprite.get();
            break;
        case SelectionState::Selected:
            tint = colors.selectedColor;
            sprite = spriteState.selectedSprite.get();
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor;
            sprite = spriteState.disabledSprite.get();
            break;
    }
    switch (transition) {
        case Transition::ColorTint: StartColorTween(tint * colors.colorMultiplier, instant); break;
        case Transition::SpriteSwap: DoSpriteSwap(sprite); break;
        // None and Animation change nothing at this level.
        default: break;
    }
}

void Selectable::InstantClearState() {
    isPointerInside_ = false;
    isPointerDown_ = false;
    hasSelection_ = false;
    switch (transition) {
        // White is the neutral tint, so no state colour lingers on the graphic after disabling.
        case Transition::ColorTint: StartColorTween(Color::white(), true); break;
        case Transition::SpriteSwap: DoSpriteSwap(nullptr); break;
        default: break;
    }
}

void Selectable::StartColorTween(const Color& target, bool instant) {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    g->CrossFadeColor(target, instant ? 0.0f : colors.fadeDuration, true, true);
}

void Selectable::DoSpriteSwap(Sprite* sprite) {
    // A target that is null or not an Image fails the cast and is left alone.
    if (auto* image = dynamic_cast<Image*>(targetGraphic.get())) image->SetOverrideSprite(Ref<Sprite>(sprite));
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(gameObject().GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    EventSystem* es = EventSystem::current();
    // Disabling cleared this flag, while the event system may still hold this object as its
    // selection.
    if (es && es->currentSelectedGameObject() == &gameObject()) hasSelection_ = true;
    isPointerDown_ = false;
    // Refreshed here so that the next OnCanvasGroupChanged() compares against the current answer,
    // not one from before the widget was disabled.
    groupsAllowInteraction_ = CanvasGroup::AllowsInteraction(gameObject());
    DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() { InstantClearState(); }

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("spriteState", &Selectable::spriteState)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Method("Select", &Selectable::Select);
}

ENG_REGISTER(Selectable, Behaviour)

}  // namespace eng
