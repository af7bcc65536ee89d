/*
 * Answers where a sprite sorts, what world box it covers and how tweens reach its colour. The
 * sorting layer is kept as a name and turned into an index when asked, and an enclosing
 * SortingGroup overrides it for drawing. Awake hands the renderer to the SpriteVisibilitySystem,
 * which later tests bounds against the cameras.
 */
#include "engine/anim/SpriteRenderer.h"

#include "engine/anim/SortingGroup.h"
#include "engine/anim/SortingLayer.h"
#include "engine/anim/SpriteVisibilitySystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace eng {

void SpriteRenderer::SetSortingLayerName(const std::string& name) { sortingLayerName_ = SortingLayer::Resolve(name); }

// Looked up on each call, so the index follows the settings' current list.
int SpriteRenderer::sortingLayerID() const {
    const int id = SortingLayer::NameToID(sortingLayerName_);
    return id < 0 ? 0 : id;
}

void SpriteRenderer::SetSortingLayerID(int id) { SetSortingLayerName(SortingLayer::IDToName(id)); }

// Searches the parents on every call, so reparenting or disabling a group takes effect at once.
int SpriteRenderer::drawSortingLayerID() const {
    const SortingGroup* g = SortingGroup::Enclosing(*this);
    return g ? g->sortingLayerID() : sortingLayerID();
}

int SpriteRenderer::drawSortingOrder() const {
    const SortingGroup* g = SortingGroup::Enclosing(*this);
    return g ? g->sortingOrder : sortingOrder;
}

Bounds SpriteRenderer::bounds() const {
    const Transform& t = transform();
    if (!sprite) return Bounds(t.position(), Vector3(0, 0, 0));
    const Rect r = sprite->bounds();
    float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
    // Mirroring about the pivot negates the edges and swaps them, which keeps x0 <= x1: a
    // rectangle from -1 to 3 becomes -3 to 1.
    if (flipX) {
        x0 = -r.xMax();
        x1 = -r.xMin();
    }
    if (flipY) {
        y0 = -r.yMax();
        y1 = -r.yMin();
    }
    // All four corners are needed, since a rotation can make any of them the extreme one on an
    // axis.
    const Vector3 corners[4] = {t.TransformPoint(Vector3(x0, y0, 0)), t.TransformPoint(Vector3(x1, y0, 0)),
                                t.TransformPoint(Vector3(x0, y1, 0)), t.TransformPoint(Vector3(x1, y1, 0))};
    Vector3 mn = corners[0], mx = corners[0];
    for (const Vector3& c : corners) {
        mn = Vector3::Min(mn, c);
        mx = Vector3::Max(mx, c);
    }
    Bounds b;
    b.SetMinMax(mn, mx);
    return b;
}

std::function<float()> SpriteRenderer::AlphaGetter() {
    // The closure may outlive the renderer, so it captures a handle that can be tested instead of
    // a bare this.
    Ref<SpriteRenderer> self(this);
    return [self] { return self ? self->color.a : 0.0f; };
}

std::function<void(float)> SpriteRenderer::AlphaSetter() {
    Ref<SpriteRenderer> self(this);
    return [self](float a) {
        if (self) self->color.a = a;
    };
}

std::function<Color()> SpriteRenderer::ColorGetter() {
    Ref<SpriteRenderer> self(this);
    return [self] { return self ? self->color : Color::clear(); };
}

std::function<void(const Color&)> SpriteRenderer::ColorSetter() {
    Ref<SpriteRenderer> self(this);
    return [self](const Color& c) {
        if (self) self->color = c;
    };
}

// Registers whether or not the renderer is enabled; the visibility pass checks that itself and so
// can report a disabled one as invisible.
void SpriteRenderer::Awake() { Runtime::Current().System<SpriteVisibilitySystem>().Add(*this); }

// The layer name goes through its setter, so a reflected write is resolved like any other; the
// plain fields are written directly.
void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Property("sortingLayerName", &SpriteRenderer::sortingLayerName, &SpriteRenderer::SetSortingLayerName)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

ENG_REGISTER(SpriteRenderer, Behaviour)

}  // namespace eng
