#pragma once
#include <vector>

#include "engine/core/RefList.h"
#include "engine/core/RuntimeSystem.h"

namespace eng {

class Camera;
class SpriteRenderer;

// After LateUpdate, after the cameras have moved: a renderer is visible when it is
// enabled, on an active object, has a sprite, and its bounds touch the world view rect
// of an enabled camera whose culling mask holds the object's layer. A change raises
// OnBecameVisible / OnBecameInvisible on every behaviour of the renderer's object
// (enabled or not). A disabled or deactivated renderer goes invisible at the next pass.
class SpriteVisibilitySystem : public RuntimeSystem {
public:
    static constexpr int kOrder = 500;
    int Order() const override { return kOrder; }
    void OnAfterLateUpdate() override;

    void Add(SpriteRenderer& renderer);
    static bool Sees(const Camera& camera, const SpriteRenderer& renderer);

private:
    RefList<SpriteRenderer> renderers_;
};

}  // namespace eng
