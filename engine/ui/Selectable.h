#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/ui/SpriteState.h"

namespace eng {

template <class T>
class TypeBuilder;
class Graphic;

// The base of the UI's interactive widgets: interactable, selection by the event
// system, and a visual state (normal, highlighted, pressed, selected, disabled)
// shown through a transition: a colour tint of targetGraphic (a cross-fade of its
// canvas-renderer colour over colors.fadeDuration, in unscaled time) or a sprite swap.
// Subclasses can show states their own way by overriding DoStateTransition.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    bool interactable() const { return interactable_; }
    // Turning it off also drops the event system's selection of this object.
    void SetInteractable(bool value);
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    // Taken from this object when not set.
    Ref<Graphic> targetGraphic;

    // interactable and allowed by every canvas group above.
    bool IsInteractable() const;
    // Active and enabled.
    bool IsActive() const { return isActiveAndEnabled(); }
    // Becomes the event system's selection (nothing without an event system).
    void Select();
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return isPointerInside_; }
    bool isPointerDown() const { return isPointerDown_; }
    bool hasSelection() const { return hasSelection_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    // A canvas group above changed.
    void OnCanvasGroupChanged();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Selectable>& t);

protected:
    // Shows state; instant skips the fade. Does nothing on an inactive object.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Back to the plain look, at once (when disabled).
    virtual void InstantClearState();
    void EvaluateAndTransitionToSelectionState();
    void StartColorTween(const Color& target, bool instant);
    void DoSpriteSwap(Sprite* sprite);

private:
    bool interactable_ = true;
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;
    bool groupsAllowInteraction_ = true;
};

}  // namespace eng
