#pragma once
#include "engine/core/EventList.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/ISubmitHandler.h"
#include "engine/ui/Selectable.h"

namespace eng {

template <class T>
class TypeBuilder;

// A clickable button. onClick holds authored calls (kept by RemoveAllListeners) and
// run-time listeners; a click, a submit or Press() runs them while the button is
// active, enabled and interactable (canvas groups included), and does nothing otherwise.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    EventList<> onClick;

    // Clicks the button from code.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    static void Reflect(TypeBuilder<Button>& t);
};

}  // namespace eng
