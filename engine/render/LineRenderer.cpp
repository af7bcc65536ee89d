/*
 * Keeps a polyline's points and checks the index on both reads and writes; the draw list reads
 * them through WorldPosition.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace eng {

// Clamped before the cast, since a negative count would turn into a huge unsigned size.
void LineRenderer::SetPositionCount(int count) { positions_.resize(count > 0 ? static_cast<size_t>(count) : 0u); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        // With no points at all the range in the message reads 0..-1.
        Log::Error("LineRenderer '" + name + "': point " + std::to_string(index) + " is outside 0.." +
                   std::to_string(positionCount() - 1));
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer '" + name + "': point " + std::to_string(index) + " is outside 0.." +
                   std::to_string(positionCount() - 1));
        return Vector3::zero();
    }
    return positions_[static_cast<size_t>(index)];
}

// The points are copied. They must not be a view of this line's own positions_, because assign may
// not read from the vector it fills.
void LineRenderer::SetPositions(std::span<const Vector3> points) { positions_.assign(points.begin(), points.end()); }

Vector3 LineRenderer::WorldPosition(int index) const {
    const Vector3 p = GetPosition(index);
    // A bad index gives zero from GetPosition, which in local mode becomes the transform's own
    // position.
    return useWorldSpace ? p : transform().TransformPoint(p);
}

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
    // Being a static member, this can register the private positions_ too.
    t.Field("positions", &LineRenderer::positions_)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("widthMultiplier", &LineRenderer::widthMultiplier)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("sortingLayerName", &LineRenderer::sortingLayerName)
        .Field("sortingOrder", &LineRenderer::sortingOrder);
}

ENG_REGISTER(LineRenderer, Behaviour)

}  // namespace eng
