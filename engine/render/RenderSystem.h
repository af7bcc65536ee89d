#pragma once
#include <functional>
#include <vector>

#include "engine/core/RefList.h"
#include "engine/core/RuntimeSystem.h"

namespace eng {

class Camera;

// The frame's render step, after cameras and visibility have been updated: for each enabled
// camera in depth order (ties in enable order) it raises Camera::onPreRender, draws, and
// raises Camera::onPostRender.
class RenderSystem : public RuntimeSystem {
public:
    int Order() const override { return 1000; }
    void OnAfterLateUpdate() override;

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    // Enabled cameras on active objects, in render order.
    std::vector<Camera*> RenderOrder() const;

    // Where a window backend draws one camera's view; nothing headless.
    std::function<void(Camera&)> draw;

private:
    RefList<Camera> cameras_;
};

}  // namespace eng
