#pragma once
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace eng {

template <class T>
class TypeBuilder;
class GameObject;

// The UI's input: the current selection and pointers over the screen.
//
// Hit testing looks at every graphic that is drawn and a raycast target, on
// screen-space canvases, inside its rectangle and allowed by the filters above it
// (canvas groups that block, masks). Results are sorted topmost first: higher canvas
// order first; among canvases of one order the later in the hierarchy; within a
// canvas the later drawn (children above their parent, later siblings above earlier
// ones). Only the topmost hit counts, so a raycast target laid over others blocks them.
//
// Pointers (mouse -1, touches by finger id) are fed by the window or by tests. A
// press goes to the first pointer-down handler on the hit object or above it; the
// click goes to the first active, enabled click handler (a Button) found on the hit
// object or its parents, when press and release find the same one.
class EventSystem : public Behaviour {
public:
    Ref<GameObject> firstSelectedGameObject;
    bool sendNavigationEvents = true;

    // The first enabled event system of the runtime, or null.
    static EventSystem* current();
    static void SetCurrent(EventSystem& system);

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the old object and selects the new one (null clears). Refused while
    // a selection is already being changed.
    void SetSelectedGameObject(GameObject* obj);
    bool alreadySelecting() const { return selecting_; }

    // Every hit at a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // The topmost hit's object, or null.
    GameObject* RaycastTop(Vector2 screenPoint) const;

    // Pointer position updates: enter and exit go to the objects under it.
    void SetPointerPosition(int pointerId, Vector2 screenPoint);
    void RemovePointer(int pointerId);
    // A known pointer (the mouse, -1, when no id is given) is over a UI graphic.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    void PointerDown(Vector2 screenPoint, int pointerId = -1);
    void PointerUp(Vector2 screenPoint, int pointerId = -1);
    // Press and release at one point.
    void Click(Vector2 screenPoint, int pointerId = -1);
    // The submit action for the selected object.
    void Submit();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<EventSystem>& t);

private:
    struct Pointer {
        Vector2 position;
        bool down = false;
        Ref<GameObject> press;       // the object that took the press
        Ref<GameObject> clickTarget;  // the click handler found at the press
        std::vector<Ref<GameObject>> hovered;  // the hit object and its parents
    };
    void UpdateHover(Pointer& p, int pointerId, GameObject* over);

    Ref<GameObject> selected_;
    bool selecting_ = false;
    std::map<int, Pointer> pointers_;
};

}  // namespace eng
