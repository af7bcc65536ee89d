/*
 * Keeps a graphic's colour and mesh, runs its cross-fade and answers hit tests. Enabling hands the
 * graphic to the UI system, and UpdateGeometry then rebuilds the mesh when it is marked dirty or
 * the rectangle differs from the last build. The default mesh carries color() alone; the
 * cross-fade colour and the canvas group alpha join in effectiveColor(), so a running fade needs
 * no rebuild. CrossFadeColor sets up a fade and StepCrossFade moves it on until it returns false.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Color32.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace eng {

void Graphic::SetColor(const Color& c) {
    // The comparison is exact, so setting the same colour again costs no mesh rebuild.
    if (c.r == color_.r && c.g == color_.g && c.b == color_.b && c.a == color_.a) return;
    color_ = c;
    SetVerticesDirty();
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The zero rgb is only a filler: with useRGB false those channels are neither compared nor
    // written.
    CrossFadeColor(Color(0.0f, 0.0f, 0.0f, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::CrossFadeColor(const Color& targetColor, float duration, bool ignoreTimeScale, bool useAlpha) {
    CrossFadeColor(targetColor, duration, ignoreTimeScale, useAlpha, true);
}

void Graphic::CrossFadeColor(const Color& targetColor, float duration, bool ignoreTimeScale, bool useAlpha,
                             bool useRGB) {
    if (!useRGB && !useAlpha) return;
    const Color& cur = crossFadeColor_;
    // A channel group that takes no part counts as already there, so an alpha fade to the present
    // alpha ends here whatever its rgb says.
    const bool rgbThere = !useRGB || (cur.r == targetColor.r && cur.g == targetColor.g && cur.b == targetColor.b);
    const bool alphaThere = !useAlpha || cur.a == targetColor.a;
    // One fade per graphic: a new one replaces the running one, even when already there.
    fade_.running = false;
    if (rgbThere && alphaThere) return;
    // Starting from the present colour lets a fade that replaces a half-finished one go on without
    // a jump.
    fade_.start = cur;
    fade_.target = targetColor;
    fade_.duration = duration;
    fade_.elapsed = 0.0f;
    fade_.ignoreTimeScale = ignoreTimeScale;
    fade_.useRGB = useRGB;
    fade_.useAlpha = useAlpha;
    // No time to take, or nothing to run it on (an inactive object): the end at once.
    if (!(duration > 0.0f) || !gameObject().activeInHierarchy()) {
        ApplyFade(1.0f);
        return;
    }
    fade_.running = true;
    UISystem::Get().AddFade(*this);
}

// Writes only the channels that take part, so the others can be set by hand during the fade. With
// alpha going from 1 to 0, t = 0.25 gives 0.75.
void Graphic::ApplyFade(float t) {
    const Color c = Color::LerpUnclamped(fade_.start, fade_.target, Mathf::Clamp01(t));
    if (fade_.useRGB) {
        crossFadeColor_.r = c.r;
        crossFadeColor_.g = c.g;
        crossFadeColor_.b = c.b;
    }
    if (fade_.useAlpha) crossFadeColor_.a = c.a;
}

bool Graphic::StepCrossFade(float deltaTime, float unscaledDeltaTime) {
    if (!fade_.running) return false;
    // Like the object's routines, a fade stops where it is when the object goes inactive.
    if (!gameObject().activeInHierarchy()) {
        fade_.running = false;
        return false;
    }
    fade_.elapsed += fade_.ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    // The duration is above zero here, since running is set only after that check. A long frame
    // may push the ratio past 1; ApplyFade clamps it.
    ApplyFade(fade_.elapsed / fade_.duration);
    if (fade_.elapsed >= fade_.duration) {
        ApplyFade(1.0f);
        fade_.running = false;
        return false;
    }
    return true;
}

Color Graphic::effectiveColor() const {
    Color c = color_ * crossFadeColor_;
    c.a *= CanvasGroup::InheritedAlpha(gameObject());
    return c;
}

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
    // A disabled canvas is passed over and the search goes on upwards, starting with the graphic's
    // own object.
    for (const GameObject* g = &gameObject(); g; g = g->parent()) {
        for (Canvas* c : g->GetComponents<Canvas>()) {
            if (c->enabled()) return c;
        }
    }
    return nullptr;
}

bool Graphic::isDrawn() const {
    if (!isActiveAndEnabled()) return false;
    Canvas* nearestEnabled = nullptr;
    Canvas* top = nullptr;
    // The walk goes to the root without stopping early, because the last canvas found is the root
    // one. A disabled canvas in between does no harm, but a disabled root canvas hides the
    // graphic.
    for (const GameObject* g = &gameObject(); g; g = g->parent()) {
        if (Canvas* c = g->GetComponent<Canvas>()) {
            top = c;
            if (!nearestEnabled && c->enabled()) nearestEnabled = c;
        }
    }
    return nearestEnabled && top->enabled();
}

// Walks from this object upwards and stops at the first filter that refuses. It looks at neither
// raycastTarget nor isDrawn(), so a caller has to check those itself.
bool Graphic::Raycast(Vector2 screenPoint) {
    if (!isActiveAndEnabled()) return false;
    RectTransform* rt = rectTransform();
    if (!rt || !rt->ContainsScreenPoint(screenPoint)) return false;
    bool ignoreParentGroups = false;
    for (GameObject* g = &gameObject(); g;) {
        bool continueTraversal = true;
        for (const auto& comp : g->components()) {
            if (!comp->IsAlive()) continue;
            // A canvas with its own sorting ends what the ones above can say.
            if (auto* c = dynamic_cast<Canvas*>(comp.get()); c && c->overrideSorting) continueTraversal = false;
            auto* filter = dynamic_cast<ICanvasRaycastFilter*>(comp.get());
            if (!filter) continue;
            bool valid = true;
            if (auto* group = dynamic_cast<CanvasGroup*>(comp.get())) {
                if (!group->enabled()) continue;
                // Once a group with ignoreParentGroups has been met, later canvas groups are
                // skipped, but that group still has its own say. Other filters, such as masks, are
                // asked all the way up.
                if (!ignoreParentGroups) {
                    if (group->ignoreParentGroups()) ignoreParentGroups = true;
                    valid = filter->IsRaycastLocationValid(screenPoint);
                }
            } else {
                valid = filter->IsRaycastLocationValid(screenPoint);
            }
            if (!valid) return false;
        }
        // An overriding canvas stops the climb only after the remaining components on its own
        // object have been asked.
        g = continueTraversal ? g->parent() : nullptr;
    }
    return true;
}

void Graphic::Rebuild() {
    mesh_.Clear();
    RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect();
    // A rectangle with a negative side leaves the mesh empty, yet the modifiers below still run on
    // it.
    if (r.width >= 0.0f && r.height >= 0.0f) OnPopulateMesh(mesh_);
    for (const auto& comp : gameObject().components()) {
        if (!comp->IsAlive()) continue;
        if (auto* m = dynamic_cast<IMeshModifier*>(comp.get())) m->ModifyMesh(mesh_);
    }
    // Remembering the rectangle, even for an empty mesh, keeps UpdateGeometry from rebuilding
    // until something changes.
    builtRect_ = r;
    built_ = true;
    verticesDirty_ = false;
}

void Graphic::UpdateGeometry() {
    RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect();
    if (verticesDirty_ || !built_ || r != builtRect_) Rebuild();
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    const Color32 c(color_);
    vh.AddVert(Vector3(r.xMin(), r.yMin(), 0.0f), c, Vector4(0.0f, 0.0f, 0.0f, 0.0f));
    vh.AddVert(Vector3(r.xMin(), r.yMax(), 0.0f), c, Vector4(0.0f, 1.0f, 0.0f, 0.0f));
    vh.AddVert(Vector3(r.xMax(), r.yMax(), 0.0f), c, Vector4(1.0f, 1.0f, 0.0f, 0.0f));
    vh.AddVert(Vector3(r.xMax(), r.yMin(), 0.0f), c, Vector4(1.0f, 0.0f, 0.0f, 0.0f));
    // The two triangles share the diagonal from lower-left to upper-right and turn the same way
    // round.
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

void Graphic::Awake() {
    // The mesh and the hit test both need a rectangle, so one is added when the object has none.
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Graphic::OnEnable() {
    UISystem::Get().AddGraphic(*this);
    SetAllDirty();
}

void Graphic::OnDisable() {
    // TryGet may give null, and then there is no list to leave.
    if (UISystem* ui = UISystem::TryGet()) ui->RemoveGraphic(*this);
}

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    // Writing color by reflection goes through SetColor and so marks the mesh dirty. The
    // cross-fade state is not registered.
    t.Property("color", &Graphic::color, &Graphic::SetColor).Field("raycastTarget", &Graphic::raycastTarget);
}

ENG_REGISTER(Graphic, Behaviour)

}  // namespace eng
