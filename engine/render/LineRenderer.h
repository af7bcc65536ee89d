#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace eng {

template <class T>
class TypeBuilder;

// A polyline drawn through its points (ground telegraphs, beams). Width and colour run
// from the start values at point 0 to the end values at the last point.
class LineRenderer : public Behaviour {
public:
    bool loop = false;  // joins the last point back to the first
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;  // otherwise points are local to the transform
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Keeps the first points; new ones start at zero. Negative counts as 0.
    void SetPositionCount(int count);
    // Out of range: an error is logged and nothing changes.
    void SetPosition(int index, const Vector3& position);
    // Out of range: an error is logged and zero is returned.
    Vector3 GetPosition(int index) const;
    // Replaces every point (and the count).
    void SetPositions(std::span<const Vector3> points);
    const std::vector<Vector3>& GetPositions() const { return positions_; }
    // Point index in world space, whichever space the points are kept in.
    Vector3 WorldPosition(int index) const;

    static void Reflect(TypeBuilder<LineRenderer>& t);

private:
    std::vector<Vector3> positions_;
};

}  // namespace eng
