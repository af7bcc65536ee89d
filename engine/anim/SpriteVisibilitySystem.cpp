/*
 * Compares each renderer's visibility with the last pass and notifies its object's behaviours when
 * it changed. Sees is the test for one camera, and one positive answer is enough.
 */
#include "engine/anim/SpriteVisibilitySystem.h"

#include <algorithm>

#include "engine/anim/SpriteRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace eng {

void SpriteVisibilitySystem::Add(SpriteRenderer& renderer) { renderers_.Add(renderer); }

// A flat x and y overlap test; z plays no part.
bool SpriteVisibilitySystem::Sees(const Camera& camera, const SpriteRenderer& renderer) {
    if (!camera.SeesLayer(renderer.gameObject().layer)) return false;
    const Rect view = camera.WorldViewRect();
    const Bounds b = renderer.bounds();
    const Vector3 mn = b.min(), mx = b.max();
    // Touching the edge counts as seen.
    return mn.x <= view.xMax() && mx.x >= view.xMin() && mn.y <= view.yMax() && mx.y >= view.yMin();
}

void SpriteVisibilitySystem::OnAfterLateUpdate() {
    if (renderers_.empty()) return;
    const std::vector<Camera*> cameras = Camera::allCameras();
    // Callbacks may add, move, deactivate or destroy renderers.
    renderers_.ForEach([&](SpriteRenderer& renderer) {
        SpriteRenderer* r = &renderer;
        bool seen = false;
        if (r->enabled() && r->gameObject().activeInHierarchy() && r->sprite) {
            for (Camera* c : cameras) {
                // The camera list was taken before the loop, and callbacks of earlier renderers
                // may have destroyed or disabled a camera since.
                if (IsAlive(c) && c->isActiveAndEnabled() && Sees(*c, *r)) {
                    seen = true;
                    break;
                }
            }
        }
        if (seen == r->visible_) return;
        // Stored before the callbacks, so a handler that reads isVisible gets the new state.
        r->visible_ = seen;
        // The receivers are collected as handles first, because a callback may add or remove
        // components while the list is walked. A behaviour destroyed by an earlier callback then
        // tests null and is skipped.
        std::vector<Ref<Behaviour>> receivers;
        for (const auto& c : r->gameObject().components()) {
            if (auto* b = Behaviour::Of(c.get())) receivers.emplace_back(b);
        }
        for (const auto& b : receivers) {
            if (!b) continue;
            if (seen) b->OnBecameVisible();
            else b->OnBecameInvisible();
        }
    });
}

}  // namespace eng
