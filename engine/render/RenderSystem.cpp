#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace eng {

void RenderSystem::AddCamera(Camera& camera) {
    for (const Ref<Camera>& c : cameras_) {
        if (c.get() == &camera) return;
    }
    cameras_.emplace_back(&camera);
}

void RenderSystem::RemoveCamera(Camera& camera) {
    std::erase_if(cameras_, [&](const Ref<Camera>& c) { return !c || c.get() == &camera; });
}

std::vector<Camera*> RenderSystem::RenderOrder() const {
    std::vector<Camera*> out;
    for (const Ref<Camera>& c : cameras_) {
        if (c && c->isActiveAndEnabled()) out.push_back(c.get());
    }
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
        if (draw && c && c->isActiveAndEnabled()) draw(*c);
        if (c) Camera::onPostRender.Raise(*c);
    }
}

}  // namespace eng
