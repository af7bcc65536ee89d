/*
 * Works out how a canvas maps to the screen and writes the result onto its object. The scale comes
 * from an enabled scaler, and ApplyScreen pushes position, scale and size into the Transform and
 * rectangle of a root canvas. Enabling registers the canvas with the UI system before it is first
 * fitted to the screen.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace eng {

bool Canvas::isRootCanvas() const {
    for (const GameObject* g = gameObject().parent(); g; g = g->parent()) {
        if (g->GetComponent<Canvas>()) return false;
    }
    return true;
}

// Keeps overwriting the result while climbing, so the highest canvas wins.
Canvas* Canvas::rootCanvas() const {
    Canvas* top = const_cast<Canvas*>(this);
    for (const GameObject* g = gameObject().parent(); g; g = g->parent()) {
        if (Canvas* c = g->GetComponent<Canvas>()) top = c;
    }
    return top;
}

float Canvas::scaleFactor() const {
    const CanvasScaler* s = gameObject().GetComponent<CanvasScaler>();
    if (!s || !s->enabled()) return 1.0f;
    const float f = s->ComputeScaleFactor(screenSize());
    // A zero or broken factor would make the canvas infinitely large.
    return (std::isfinite(f) && f > 0.0f) ? f : 1.0f;
}

// A 1920 x 1080 screen at factor 1.5 gives 1280 x 720 units. The division relies on scaleFactor
// returning a finite value above zero.
Vector2 Canvas::canvasSize() const {
    const Vector2 screen = screenSize();
    const float f = scaleFactor();
    return Vector2(screen.x / f, screen.y / f);
}

// Without an override the nearest canvas above answers by the same rule: below a root of order 5,
// a nested canvas of order 9 still yields 5.
int Canvas::renderOrder() const {
    if (overrideSorting || isRootCanvas()) return sortingOrder;
    for (const GameObject* g = gameObject().parent(); g; g = g->parent()) {
        if (Canvas* c = g->GetComponent<Canvas>()) return c->renderOrder();
    }
    return sortingOrder;
}

Vector2 Canvas::screenSize() {
    if (UISystem* ui = UISystem::TryGet()) return ui->screenSize();
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void Canvas::SetScreenSize(Vector2 size) { UISystem::Get().SetScreenSize(size); }

void Canvas::ApplyScreen() {
    if (renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt) return;
    const Vector2 screen = screenSize();
    const float f = scaleFactor();
    Transform& t = transform();
    const Vector3 place(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
    const Vector3 p = t.position();
    // Position and scale are written only when they differ, so repeated calls on an unchanged
    // screen leave the Transform alone.
    if (p.x != place.x || p.y != place.y || p.z != place.z) t.SetPosition(place);
    Vector3 scale(f, f, f);
    // Divides out the parent's world scale so the canvas ends up at f overall: f = 2 under a
    // parent scaled 4 gives a local 0.5. A parent axis of zero cannot be divided out, so f is used
    // as it is.
    if (Transform* parent = t.parent()) {
        const Vector3 ps = parent->lossyScale();
        scale = Vector3(ps.x != 0.0f ? f / ps.x : f, ps.y != 0.0f ? f / ps.y : f, ps.z != 0.0f ? f / ps.z : f);
    }
    const Vector3 s = t.localScale();
    if (s.x != scale.x || s.y != scale.y || s.z != scale.z) t.SetLocalScale(scale);
    rt->SetDriven(Vector2(screen.x / f, screen.y / f));
}

void Canvas::Awake() {
    // ApplyScreen returns early without a rectangle, so one is added here.
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    UISystem::Get().AddCanvas(*this);
    ApplyScreen();
}

void Canvas::OnDisable() {
    if (UISystem* ui = UISystem::TryGet()) ui->RemoveCanvas(*this);
}

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("sortingLayerName", &Canvas::sortingLayerName)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("worldCamera", &Canvas::worldCamera);
}

ENG_REGISTER(Canvas, Behaviour)

}  // namespace eng
