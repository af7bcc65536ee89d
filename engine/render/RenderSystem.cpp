/*
 * Keeps the registered cameras and renders the active ones in depth order each frame. RenderOrder
 * makes a fresh sorted list, which OnAfterLateUpdate holds as Refs because listeners may destroy
 * cameras.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace eng {

void RenderSystem::AddCamera(Camera& camera) { cameras_.Add(camera); }

void RenderSystem::RemoveCamera(Camera& camera) { cameras_.Remove(camera); }

std::vector<Camera*> RenderSystem::RenderOrder() const {
    std::vector<Camera*> out;
    for (Camera* c : cameras_.Live()) {
        if (c->isActiveAndEnabled()) out.push_back(c);
    }
    // The stable sort keeps cameras of equal depth in list order.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

void RenderSystem::OnAfterLateUpdate() {
    std::vector<Ref<Camera>> order;
    for (Camera* c : RenderOrder()) order.emplace_back(c);
    // A listener may switch cameras off mid-frame: such a camera is skipped from then on.
    for (const Ref<Camera>& c : order) {
        if (!c || !c->isActiveAndEnabled()) continue;
        Camera::onPreRender.Raise(*c);
        // Checked again after onPreRender, whose listeners can disable or destroy the camera. An
        // existing camera still gets onPostRender without being drawn, so changes made in
        // pre-render can be undone.
        if (draw && c && c->isActiveAndEnabled()) draw(*c);
        if (c) Camera::onPostRender.Raise(*c);
    }
}

}  // namespace eng
