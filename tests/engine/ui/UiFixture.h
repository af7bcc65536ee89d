#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/RuntimeFixture.h"

namespace eng::testing {

// Canvases over the default 1920 x 1080 screen and rectangles placed from their
// parent's lower-left corner, so a rectangle's screen area reads off its arguments.
class UiFixture : public RuntimeFixture {
protected:
    Canvas* MakeCanvas(const std::string& name, int order = 0) {
        GameObject* go = MakeObject(name);
        Canvas* c = go->AddComponent<Canvas>();
        c->sortingOrder = order;
        return c;
    }

    // Anchored and pivoted at the parent's lower-left corner.
    RectTransform* MakeRect(Component& parent, const std::string& name, Rect r) {
        GameObject* go = MakeObject(name);
        go->transform().SetParent(&parent.transform(), false);
        RectTransform* rt = go->AddComponent<RectTransform>();
        rt->SetAnchorMin(Vector2(0.0f, 0.0f));
        rt->SetAnchorMax(Vector2(0.0f, 0.0f));
        rt->SetPivot(Vector2(0.0f, 0.0f));
        rt->SetSizeDelta(r.size());
        rt->SetAnchoredPosition(r.position());
        return rt;
    }

    template <class T>
    T* Make(Component& parent, const std::string& name, Rect r) {
        return MakeRect(parent, name, r)->gameObject().template AddComponent<T>();
    }

    EventSystem* MakeEventSystem() { return MakeObject("EventSystem")->AddComponent<EventSystem>(); }
};

}  // namespace eng::testing
