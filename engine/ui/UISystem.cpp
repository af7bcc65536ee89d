/*
 * Runs the UI's work in each frame from registries that components add themselves to and leave.
 * After Update it advances cross-fades and drops the finished ones. After LateUpdate it runs four
 * steps in a fixed order, canvases, rectangles, layout, geometry, so that each step sees sizes and
 * positions settled by the one before. Calling a step alone works on whatever state the earlier
 * steps last left. The loops walk the result of Live() and leave the remaining work to the
 * components.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

// Counts the ancestors: 0 for an object with no parent, 2 for a grandchild of one.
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
    // Finished fades are collected here and removed after the walk, so that this function does not
    // change the list while ForEach is running over it.
    std::vector<Ref<Graphic>> ended;
    fades_.ForEach([&](Graphic& g) {
        if (!g.StepCrossFade(dt, udt)) ended.emplace_back(&g);
    });
    // A graphic whose fade ended may have started another meanwhile: it stays.
    for (auto& r : ended) {
        if (r && !r->isCrossFading()) fades_.Remove(*r);
    }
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
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // sizes.
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) return;
    Screen::SetResolution(Mathf::RoundToInt(size.x), Mathf::RoundToInt(size.y));
    UpdateCanvases();
}

void UISystem::UpdateCanvases() {
    for (Canvas* c : canvases_.Live()) {
        // Canvases that are not roots are passed over; only a root is fitted to the screen.
        if (c->isRootCanvas()) c->ApplyScreen();
    }
}

void UISystem::UpdateRects() {
    for (RectTransform* r : rects_.Live()) r->Sync();
}

void UISystem::UpdateLayout() {
    std::vector<RectTransform*> roots;
    for (Behaviour* b : layoutControllers_.Live()) {
        if (!b->isActiveAndEnabled()) continue;
        RectTransform* rt = RectTransform::Of(b->gameObject());
        if (!rt) continue;
        RectTransform* root = &LayoutRebuilder::LayoutRoot(*rt);
        // Several controllers can share one layout root, and the search keeps that root from being
        // rebuilt once for each of them.
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    // Outer layouts first: they may resize the inner ones.
    std::stable_sort(roots.begin(), roots.end(), [](RectTransform* a, RectTransform* b) {
        return Depth(a->gameObject()) < Depth(b->gameObject());
    });
    // Held as Ref because one rebuild may destroy objects that later entries point to; each is
    // looked up again just before its turn.
    std::vector<Ref<RectTransform>> refs(roots.begin(), roots.end());
    for (auto& r : refs) {
        if (RectTransform* rt = r.get()) LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
    }
}

void UISystem::UpdateGeometry() {
    for (Graphic* g : graphics_.Live()) {
        if (g->isActiveAndEnabled()) g->UpdateGeometry();
    }
}

void UISystem::AddGraphic(Graphic& g) { graphics_.Add(g); }
void UISystem::RemoveGraphic(Graphic& g) { graphics_.Remove(g); }
void UISystem::AddCanvas(Canvas& c) { canvases_.Add(c); }
void UISystem::RemoveCanvas(Canvas& c) { canvases_.Remove(c); }
void UISystem::AddRect(RectTransform& r) { rects_.Add(r); }
void UISystem::RemoveRect(RectTransform& r) { rects_.Remove(r); }
void UISystem::AddLayoutController(Behaviour& b) { layoutControllers_.Add(b); }
void UISystem::RemoveLayoutController(Behaviour& b) { layoutControllers_.Remove(b); }
void UISystem::AddEventSystem(EventSystem& e) { eventSystems_.Add(e); }
void UISystem::RemoveEventSystem(EventSystem& e) { eventSystems_.Remove(e); }
void UISystem::AddFade(Graphic& g) { fades_.Add(g); }

std::vector<Graphic*> UISystem::graphics() const { return graphics_.Live(); }
std::vector<Canvas*> UISystem::canvases() const { return canvases_.Live(); }

EventSystem* UISystem::currentEventSystem() const {
    // Uses the same order that SetCurrentEventSystem changes with AddFirst, so the front entry is
    // the current one.
    const std::vector<EventSystem*> live = eventSystems_.Live();
    return live.empty() ? nullptr : live.front();
}

void UISystem::SetCurrentEventSystem(EventSystem& e) {
    eventSystems_.AddFirst(e);
}

int UISystem::runningFadeCount() const {
    int n = 0;
    // A fade can end between two update passes and still be listed, so each entry is asked instead
    // of taking the list's size.
    for (const Graphic* g : fades_.Live()) n += g->isCrossFading() ? 1 : 0;
    return n;
}

}  // namespace eng
