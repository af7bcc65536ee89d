#include "engine/anim/SpriteVisibilitySystem.h"

#include <algorithm>

#include "engine/anim/SpriteRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace eng {

void SpriteVisibilitySystem::Add(SpriteRenderer& renderer) {
    for (const auto& r : renderers_) {
        if (r.get() == &renderer) return;
    }
    renderers_.emplace_back(&renderer);
}

bool SpriteVisibilitySystem::Sees(const Camera& camera, const SpriteRenderer& renderer) {
    if (!camera.SeesLayer(renderer.gameObject().layer)) return false;
    const Rect view = camera.WorldViewRect();
    const Bounds b = renderer.bounds();
    const Vector3 mn = b.min(), mx = b.max();
    // Touching the edge counts as seen.
    return mn.x <= view.xMax() && mx.x >= view.xMin() && mn.y <= view.yMax() && mx.y >= view.yMin();
}

void SpriteVisibilitySystem::OnAfterLateUpdate() {
    renderers_.erase(std::remove_if(renderers_.begin(), renderers_.end(), [](const auto& r) { return !r; }),
                     renderers_.end());
    if (renderers_.empty()) return;
    const std::vector<Camera*> cameras = Camera::allCameras();
    // Callbacks may add, move, deactivate or destroy renderers: walk a copy.
    const std::vector<Ref<SpriteRenderer>> snapshot = renderers_;
    for (const auto& ref : snapshot) {
        SpriteRenderer* r = ref.get();
        if (!r) continue;
        bool seen = false;
        if (r->enabled() && r->gameObject().activeInHierarchy() && r->sprite) {
            for (Camera* c : cameras) {
                if (IsAlive(c) && c->isActiveAndEnabled() && Sees(*c, *r)) {
                    seen = true;
                    break;
                }
            }
        }
        if (seen == r->visible_) continue;
        r->visible_ = seen;
        std::vector<Ref<Behaviour>> receivers;
        for (const auto& c : r->gameObject().components()) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) receivers.emplace_back(b);
        }
        for (const auto& b : receivers) {
            if (!b) continue;
            if (seen) b->OnBecameVisible();
            else b->OnBecameInvisible();
        }
    }
}

}  // namespace eng
