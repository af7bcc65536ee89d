#pragma once
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/render/CameraExtension.h"

namespace eng {

template <class T>
class TypeBuilder;

// Keeps a virtual camera inside a 2D shape, after its body stage (noise may still move it).
// points are a closed polygon in world space, in order. With confineScreenEdges the whole
// view must fit; where the view is wider or taller than the shape it is centred on the
// shape along that axis. Otherwise only the camera centre is kept inside.
class CameraConfiner : public CameraExtension {
public:
    std::vector<Vector2> points;
    bool confineScreenEdges = true;
    float damping = 0.0f;  // seconds to take up a correction; 0 takes it at once

    void OnPostPipelineStage(VirtualCameraBase& vcam, CameraStage stage, CameraState& state,
                             float deltaTime) override;

    // Where a view centred at position with the given half extents is allowed to stand.
    // Fewer than three points confine nothing.
    Vector2 Confine(Vector2 position, float halfWidth, float halfHeight) const;
    // Inside or on the edge of the polygon.
    bool ContainsPoint(Vector2 p) const;

    static void Reflect(TypeBuilder<CameraConfiner>& t);

private:
    Vector2 ClosestOnEdge(Vector2 p) const;
    Vector2 ConfinePoint(Vector2 p) const;
    Vector2 correction_;
};

}  // namespace eng
