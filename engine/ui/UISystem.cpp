#include "engine/ui/UISystem.h"

#include "engine/core/Mathf.h"
#include "engine/platform/Screen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    for (const auto& r : list) {
        if (r.get() == &item) return;
    }
    list.emplace_back(&item);
}

template <class T>
void RemoveItem(std::vector<Ref<T>>& list, T& item) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Ref<T>& r) { return r.rawPointer() == &item || !r; }),
               list.end());
}

template <class T>
std::vector<T*> Live(const std::vector<Ref<T>>& list) {
    std::vector<T*> out;
    out.reserve(list.size());
    for (const auto& r : list) {
        if (T* t = r.get()) out.push_back(t);
    }
    return out;
}

int Depth(const GameObject& g) {
    int d = 0;
    for (const GameObject* p = g.parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

UISystem& UISystem::Get() { return Runtime::Current().System<UISystem>(); }

UISystem* UISystem::TryGet() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->TrySystem<UISystem>() : nullptr;
}

void UISystem::OnAfterUpdate() {
    const float dt = Time::deltaTime();
    const float udt = Time::unscaledDeltaTime();
    std::vector<Ref<Graphic>> stepping;
    stepping.swap(fades_);
    std::vector<Ref<Graphic>> kept;
    for (auto& r : stepping) {
        Graphic* g = r.get();
        if (!g) continue;
        if (g->StepCrossFade(dt, udt)) kept.push_back(r);
    }
    // Fades started while stepping are already in fades_.
    for (auto& r : fades_) {
        if (std::find(kept.begin(), kept.end(), r) == kept.end()) kept.push_back(r);
    }
    fades_.swap(kept);
}

void UISystem::OnAfterLateUpdate() {
    UpdateCanvases();
    UpdateRects();
    UpdateLayout();
    UpdateGeometry();
}

Vector2 UISystem::screenSize() const {
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void UISystem::SetScreenSize(Vector2 size) {
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) return;
    Screen::SetResolution(Mathf::RoundToInt(size.x), Mathf::RoundToInt(size.y));
    UpdateCanvases();
}

void UISystem::UpdateCanvases() {
    for (Canvas* c : Live(canvases_)) {
        if (c->isRootCanvas()) c->ApplyScreen();
    }
}

void UISystem::UpdateRects() {
    for (RectTransform* r : Live(rects_)) r->Sync();
}

void UISystem::UpdateLayout() {
    std::vector<RectTransform*> roots;
    for (Behaviour* b : Live(layoutControllers_)) {
        if (!b->isActiveAndEnabled()) continue;
        RectTransform* rt = RectTransform::Of(b->gameObject());
        if (!rt) continue;
        RectTransform* root = &LayoutRebuilder::LayoutRoot(*rt);
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    // Outer layouts first: they may resize the inner ones.
    std::stable_sort(roots.begin(), roots.end(), [](RectTransform* a, RectTransform* b) {
        return Depth(a->gameObject()) < Depth(b->gameObject());
    });
    std::vector<Ref<RectTransform>> refs(roots.begin(), roots.end());
    for (auto& r : refs) {
        if (RectTransform* rt = r.get()) LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
    }
}

void UISystem::UpdateGeometry() {
    for (Graphic* g : Live(graphics_)) {
        if (g->isActiveAndEnabled()) g->UpdateGeometry();
    }
}

void UISystem::AddGraphic(Graphic& g) { AddOnce(graphics_, g); }
void UISystem::RemoveGraphic(Graphic& g) { RemoveItem(graphics_, g); }
void UISystem::AddCanvas(Canvas& c) { AddOnce(canvases_, c); }
void UISystem::RemoveCanvas(Canvas& c) { RemoveItem(canvases_, c); }
void UISystem::AddRect(RectTransform& r) { AddOnce(rects_, r); }
void UISystem::RemoveRect(RectTransform& r) { RemoveItem(rects_, r); }
void UISystem::AddLayoutController(Behaviour& b) { AddOnce(layoutControllers_, b); }
void UISystem::RemoveLayoutController(Behaviour& b) { RemoveItem(layoutControllers_, b); }
void UISystem::AddEventSystem(EventSystem& e) { AddOnce(eventSystems_, e); }
void UISystem::RemoveEventSystem(EventSystem& e) { RemoveItem(eventSystems_, e); }
void UISystem::AddFade(Graphic& g) { AddOnce(fades_, g); }

std::vector<Graphic*> UISystem::graphics() const { return Live(graphics_); }
std::vector<Canvas*> UISystem::canvases() const { return Live(canvases_); }

EventSystem* UISystem::currentEventSystem() const {
    for (const auto& r : eventSystems_) {
        if (EventSystem* e = r.get()) return e;
    }
    return nullptr;
}

void UISystem::SetCurrentEventSystem(EventSystem& e) {
    RemoveItem(eventSystems_, e);
    eventSystems_.insert(eventSystems_.begin(), Ref<EventSystem>(&e));
}

int UISystem::runningFadeCount() const {
    int n = 0;
    for (const auto& r : fades_) {
        if (r && r->isCrossFading()) ++n;
    }
    return n;
}

}  // namespace eng
