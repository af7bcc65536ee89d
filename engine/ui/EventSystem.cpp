/*
 * Turns pointer positions, presses and releases into calls on the handler components of UI
 * objects, and keeps the current selection. A raycast sorts the graphics under the point topmost
 * first; the top object drives hover, and a walk up its parents finds who takes the press or
 * click. Each pointer id keeps its position, hovered chain and pressed object between calls, so a
 * release counts only after a press with the same id. Handlers may change the UI while they run,
 * so targets are held as Refs and looked at again before use.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/ui/ISubmitHandler.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UISystem.h"

namespace eng {

namespace {

// A component that is not a behaviour has no enabled state to test, so being alive is enough for
// it.
bool Receives(const Component& c) {
    if (!c.IsAlive()) return false;
    if (auto* b = Behaviour::Of(&c)) return b->isActiveAndEnabled();
    return true;
}

// Applies the same test as Execute, so an object whose only handler is disabled is passed over and
// the search goes on to its parent.
template <class H>
bool HasHandler(const GameObject& g) {
    for (const auto& c : g.components()) {
        if (dynamic_cast<H*>(c.get()) && Receives(*c)) return true;
    }
    return false;
}

// Every active, enabled handler on the object, in component order.
template <class H>
void Execute(GameObject& g, const std::function<void(H&)>& fn) {
    // Targets are collected before any call, since a handler may add or remove components and
    // disturb the loop over them.
    std::vector<Ref<Component>> targets;
    for (const auto& c : g.components()) {
        if (dynamic_cast<H*>(c.get()) && Receives(*c)) targets.emplace_back(c.get());
    }
    for (auto& r : targets) {
        Component* c = r.get();
        // Checked again because an earlier handler may have destroyed or disabled this one.
        if (!c || !Receives(*c)) continue;
        fn(*dynamic_cast<H*>(c));
    }
}

// The object itself or the nearest parent that has a handler.
template <class H>
GameObject* GetEventHandler(GameObject* start) {
    // A null start returns null, so callers can pass the result of a raycast that hit nothing.
    for (GameObject* g = start; g; g = g->parent()) {
        if (HasHandler<H>(*g)) return g;
    }
    return nullptr;
}

// Scene, then sibling indices from the root: later entries are drawn later.
std::vector<int> HierarchyPath(const GameObject& obj) {
    // Built from the object upwards and then reversed. An object with sibling index 2 under a root
    // with index 1 in scene 0 gives 0, 1, 2. A parent's path is a prefix of its child's and so
    // compares lower.
    std::vector<int> path;
    for (const GameObject* g = &obj; g; g = g->parent()) path.push_back(g->transform().GetSiblingIndex());
    int sceneIndex = 0;
    if (Runtime* rt = Runtime::TryCurrent()) {
        const auto scenes = rt->worldScenes();
        for (size_t i = 0; i < scenes.size(); ++i) {
            if (scenes[i] == obj.scene()) sceneIndex = static_cast<int>(i);
        }
    }
    path.push_back(sceneIndex);
    std::reverse(path.begin(), path.end());
    return path;
}

// The canvas whose order places a graphic: the nearest enabled one that is a root
// or sorts on its own.
Canvas* SortingCanvas(const GameObject& obj) {
    // Disabled canvases are skipped, and so are nested ones without an override. Null means that
    // no canvas places the graphic, and RaycastAll then leaves it out.
    for (const GameObject* g = &obj; g; g = g->parent()) {
        for (Canvas* c : g->GetComponents<Canvas>()) {
            if (c->enabled() && (c->overrideSorting || c->isRootCanvas())) return c;
        }
    }
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
    UISystem* ui = UISystem::TryGet();
    return ui ? ui->currentEventSystem() : nullptr;
}

void EventSystem::SetCurrent(EventSystem& system) { UISystem::Get().SetCurrentEventSystem(system); }

void EventSystem::SetSelectedGameObject(GameObject* obj) {
    // Refuses a handler that tries to change the selection from inside OnSelect or OnDeselect,
    // which would nest one change in another.
    if (selecting_) {
        Log::Error("Attempting to select " + (obj ? obj->name : std::string("nothing")) +
                   " while already selecting an object.");
        return;
    }
    // Selecting the current object again sends no events.
    if (obj == selected_.get()) return;
    selecting_ = true;
    BaseEventData e(this);
    if (GameObject* old = selected_.get()) Execute<IDeselectHandler>(*old, [&](IDeselectHandler& h) { h.OnDeselect(e); });
    // Set between the two calls: OnDeselect handlers still see the old selection, OnSelect
    // handlers the new one.
    selected_ = Ref<GameObject>(obj);
    if (obj && obj->IsAlive()) Execute<ISelectHandler>(*obj, [&](ISelectHandler& h) { h.OnSelect(e); });
    selecting_ = false;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> out;
    UISystem* ui = UISystem::TryGet();
    if (!ui) return out;
    ui->UpdateCanvases();
    // The sort keys are worked out once per hit, because each path needs a walk up the parents.
    struct Hit {
        Graphic* graphic;
        Canvas* canvas;
        int order;
        std::vector<int> canvasPath;
        std::vector<int> path;
    };
    std::vector<Hit> hits;
    for (Graphic* g : ui->graphics()) {
        if (!g->raycastTarget || !g->isDrawn()) continue;
        Canvas* nearest = g->canvas();
        // The root's mode decides, not that of the nearest canvas.
        if (!nearest || nearest->rootCanvas()->renderMode == RenderMode::WorldSpace) continue;
        if (!g->Raycast(screenPoint)) continue;
        Canvas* sorting = SortingCanvas(g->gameObject());
        if (!sorting) continue;
        hits.push_back({g, sorting, sorting->sortingOrder, HierarchyPath(sorting->gameObject()),
                        HierarchyPath(g->gameObject())});
    }
    // The higher order comes first, then the canvas later in the hierarchy, then the later
    // graphic. Within one canvas, path 0, 1, 3 comes before 0, 1, 2, and a child before its
    // parent. Full ties, such as two graphics on one object, keep the order of the UI system's
    // list.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.order != b.order) return a.order > b.order;
        if (a.canvasPath != b.canvasPath) return b.canvasPath < a.canvasPath;
        return b.path < a.path;
    });
    for (size_t i = 0; i < hits.size(); ++i) {
        RaycastResult r;
        r.gameObject = &hits[i].graphic->gameObject();
        r.graphic = hits[i].graphic;
        r.canvas = hits[i].canvas;
        r.screenPosition = screenPoint;
        r.sortingOrder = hits[i].order;
        r.index = static_cast<int>(i);
        out.push_back(r);
    }
    return out;
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) const {
    const auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

// Compares the old and new chains of object plus parents. Moving from one child of a panel to
// another exits the first and enters the second, while the panel, being in both chains, gets
// neither call. A null object exits the whole old chain.
void EventSystem::UpdateHover(Pointer& p, int pointerId, GameObject* over) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* g = over; g; g = g->parent()) chain.emplace_back(g);
    auto contains = [](const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& g) {
        return std::find(list.begin(), list.end(), g) != list.end();
    };
    PointerEventData e(this);
    e.pointerId = pointerId;
    e.position = p.position;
    e.pointerEnter = over;
    const std::vector<Ref<GameObject>> old = p.hovered;
    // Stored before any handler runs, so a handler that asks for another hover update compares
    // against the new chain. The loops below use local copies for the same reason.
    p.hovered = chain;
    for (const auto& r : old) {
        if (GameObject* g = r.get(); g && !contains(chain, r)) {
            Execute<IPointerExitHandler>(*g, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
        }
    }
    for (const auto& r : chain) {
        if (GameObject* g = r.get(); g && !contains(old, r)) {
            Execute<IPointerEnterHandler>(*g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
        }
    }
}

void EventSystem::SetPointerPosition(int pointerId, Vector2 screenPoint) {
    // Creates the entry the first time an id is seen.
    Pointer& p = pointers_[pointerId];
    p.position = screenPoint;
    UpdateHover(p, pointerId, RaycastTop(screenPoint));
}

void EventSystem::RemovePointer(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    // The exit calls must come before the erase, while the hovered chain still exists.
    UpdateHover(it->second, pointerId, nullptr);
    // Erased by id, because an exit handler may have removed the entry and left the iterator
    // invalid.
    pointers_.erase(pointerId);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return false;
    // Casts again from the stored position, so the answer follows a changed UI even when the
    // pointer has not moved.
    return RaycastTop(it->second.position) != nullptr;
}

void EventSystem::PointerDown(Vector2 screenPoint, int pointerId) {
    const auto hits = RaycastAll(screenPoint);
    GameObject* over = hits.empty() ? nullptr : hits.front().gameObject;
    Pointer& p = pointers_[pointerId];
    p.position = screenPoint;
    UpdateHover(p, pointerId, over);

    PointerEventData e(this);
    e.pointerId = pointerId;
    e.position = screenPoint;
    e.pressPosition = screenPoint;
    if (!hits.empty()) e.pointerCurrentRaycast = e.pointerPressRaycast = hits.front();
    e.pointerEnter = over;
    e.clickCount = 1;

    // Pressing elsewhere than on the selection drops it.
    if (GetEventHandler<ISelectHandler>(over) != selected_.get()) SetSelectedGameObject(nullptr);

    // The press goes to the nearest object at or above the hit with a down handler, so pressing a
    // label inside a button presses the button.
    GameObject* pressed = GetEventHandler<IPointerDownHandler>(over);
    if (pressed) Execute<IPointerDownHandler>(*pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // Without a down handler, the click handler takes the press.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);
    p.down = true;
    p.press = Ref<GameObject>(pressed);
}

void EventSystem::PointerUp(Vector2 screenPoint, int pointerId) {
    auto it = pointers_.find(pointerId);
    // A release without a recorded press does nothing.
    if (it == pointers_.end() || !it->second.down) return;
    Pointer& p = it->second;
    p.position = screenPoint;
    const auto hits = RaycastAll(screenPoint);
    GameObject* over = hits.empty() ? nullptr : hits.front().gameObject;

    PointerEventData e(this);
    e.pointerId = pointerId;
    e.position = screenPoint;
    if (!hits.empty()) e.pointerCurrentRaycast = hits.front();
    e.pointerEnter = over;
    e.pointerPress = p.press.get();
    e.clickCount = 1;

    GameObject* pressed = p.press.get();
    // The up call goes to the pressed object even when the release is elsewhere.
    if (pressed) Execute<IPointerUpHandler>(*pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // A click needs the release over the object that took the press.
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
    // Both ends are compared after the walk to a handler, so pressing a button's label and
    // releasing on its background still clicks. If a child's down handler took the press and only
    // its parent handles clicks, the two differ and no click follows. The up handler may also have
    // destroyed the object.
    if (pressed && pressed == clickHandler && pressed->IsAlive()) {
        Execute<IPointerClickHandler>(*pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    // The handlers may have removed this pointer's entry's neighbours; look it up again.
    it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    it->second.down = false;
    it->second.press.reset();
    if (pointerId >= 0) {
        // A finger that lifts is gone.
        RemovePointer(pointerId);
    } else {
        // Negative ids stay registered after a release, so hover is recomputed with a fresh
        // raycast in case the handlers changed the UI.
        UpdateHover(it->second, pointerId, RaycastTop(screenPoint));
    }
}

void EventSystem::Click(Vector2 screenPoint, int pointerId) {
    // Runs the full press and release, so hover and selection change as they would for a real
    // pointer.
    PointerDown(screenPoint, pointerId);
    PointerUp(screenPoint, pointerId);
}

void EventSystem::Submit() {
    GameObject* g = selected_.get();
    if (!g) return;
    BaseEventData e(this);
    // Goes to the selected object alone; its parents are not searched for a handler.
    Execute<ISubmitHandler>(*g, [&](ISubmitHandler& h) { h.OnSubmit(e); });
}

void EventSystem::Start() {
    // Goes through the normal selection path, so the object's OnSelect handlers run; with none
    // set, the selection is left alone.
    if (GameObject* first = firstSelectedGameObject.get()) SetSelectedGameObject(first);
}

void EventSystem::OnEnable() { UISystem::Get().AddEventSystem(*this); }

void EventSystem::OnDisable() {
    if (UISystem* ui = UISystem::TryGet()) ui->RemoveEventSystem(*this);
}

void EventSystem::Reflect(TypeBuilder<EventSystem>& t) {
    t.Field("firstSelectedGameObject", &EventSystem::firstSelectedGameObject)
        .Field("sendNavigationEvents", &EventSystem::sendNavigationEvents);
}

ENG_REGISTER(EventSystem, Behaviour)

}  // namespace eng
