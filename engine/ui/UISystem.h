#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefList.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Vector2.h"

namespace eng {

class Behaviour;
class Canvas;
class EventSystem;
class Graphic;
class RectTransform;

// The UI's per-frame work and its registries, one per runtime.
// After Update: graphics' cross-fades advance (their own mechanism, not tweens).
// After LateUpdate, before cameras draw: root canvases are placed over the screen,
// rectangles settle, layout groups and fitters lay out, changed meshes are rebuilt.
class UISystem : public RuntimeSystem {
public:
    // The current runtime's system (created on first use).
    static UISystem& Get();
    // Null when there is no runtime or nothing has used the UI yet.
    static UISystem* TryGet();

    int Order() const override { return -100; }
    void OnAfterUpdate() override;
    void OnAfterLateUpdate() override;

    // The screen in pixels that every screen-space canvas covers.
    Vector2 screenSize() const;
    void SetScreenSize(Vector2 size);

    // The steps of the frame's UI pass, callable at once (tests, the render backend).
    void UpdateCanvases();
    void UpdateRects();
    void UpdateLayout();
    void UpdateGeometry();

    // Registries, kept by the components' enable and disable steps.
    void AddGraphic(Graphic& g);
    void RemoveGraphic(Graphic& g);
    void AddCanvas(Canvas& c);
    void RemoveCanvas(Canvas& c);
    void AddRect(RectTransform& r);
    void RemoveRect(RectTransform& r);
    void AddLayoutController(Behaviour& b);
    void RemoveLayoutController(Behaviour& b);
    void AddEventSystem(EventSystem& e);
    void RemoveEventSystem(EventSystem& e);
    // A graphic whose cross-fade runs; it leaves the list when the fade ends.
    void AddFade(Graphic& g);

    // Live entries in the order they were enabled.
    std::vector<Graphic*> graphics() const;
    std::vector<Canvas*> canvases() const;
    // The first enabled event system; SetCurrent moves one to the front.
    EventSystem* currentEventSystem() const;
    void SetCurrentEventSystem(EventSystem& e);
    int runningFadeCount() const;

private:
    RefList<Graphic> graphics_;
    RefList<Canvas> canvases_;
    RefList<RectTransform> rects_;
    RefList<Behaviour> layoutControllers_;
    RefList<EventSystem> eventSystems_;
    RefList<Graphic> fades_;
};

}  // namespace eng
