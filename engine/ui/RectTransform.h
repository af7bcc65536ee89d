#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace eng {

template <class T>
class TypeBuilder;
class Canvas;
class GameObject;
class Transform;

// The UI rectangle of an object, kept beside its Transform.
//
// The rectangle's size comes from the parent rectangle and the anchors:
//   size = parentSize * (anchorMax - anchorMin) + sizeDelta,
// and its corners sit around the pivot: rect() = (-pivot * size, size).
// The pivot's place is the Transform's local position, which the anchored position
// describes relative to the anchors' reference point:
//   localPosition.xy = parentRect.min + parentSize * lerp(anchorMin, anchorMax, pivot) + anchoredPosition.
// The Transform stays the one place the object is: moving or tweening it moves the
// anchored position with it. When the parent rectangle changes (a resize, a new
// parent kept "in local layout"), the anchored position is kept and the local
// position follows, as UI layouts expect. Reads settle this; the UI pass settles
// every rectangle once per frame.
//
// A screen-space root canvas drives its own rectangle: it covers the screen (in canvas
// units). A world-space one keeps the rectangle it is given.
class RectTransform : public Behaviour {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    // The rectangle on an object, or null.
    static RectTransform* Of(const GameObject& obj);

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& v);
    // Lower-left and upper-right corners relative to their anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    // In local space, around the pivot.
    Rect rect() const;
    RectTransform* parentRect() const;
    // The screen-space root canvas on this object that drives the rectangle, or null.
    Canvas* drivingCanvas() const;

    // Changes sizeDelta so that the size along axis becomes size.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent and places the rectangle inset from it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners lower-left, upper-left, upper-right, lower-right.
    void GetLocalCorners(std::array<Vector3, 4>& out) const;
    // In world space, which for a screen-space canvas is screen pixels.
    void GetWorldCorners(std::array<Vector3, 4>& out);
    // The screen area the rectangle covers (bounds of its corners).
    Rect screenRect();
    // Inside the (possibly turned or scaled) rectangle; min edges in, max edges out.
    // A rectangle scaled flat to zero contains nothing.
    bool ContainsScreenPoint(Vector2 screenPoint);
    // False when the rectangle is scaled flat (no local point maps there).
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint);
    Vector2 LocalToScreenPoint(Vector2 localPoint);

    // Reparents; with worldPositionStays false the anchored layout is kept, so a
    // template placed under a canvas sits where its anchors say.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    // Brings the anchored position and the Transform into agreement (see above).
    void Sync() const;
    // Places root canvases and settles every rectangle from the canvas down to this one.
    void SettleChain();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<RectTransform>& t);

private:
    friend class Canvas;
    template <class F>
    void ChangeLayout(F&& change);
    void RefreshChildren();
    Vector2 AnchorReference() const;
    void Apply() const;
    // Canvas-driven values; children follow.
    void SetDriven(Vector2 size);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchoredPosition_{0.0f, 0.0f};
    mutable Vector2 lastLocal_{0.0f, 0.0f};
    mutable Vector2 lastReference_{0.0f, 0.0f};
    mutable bool synced_ = false;
};

}  // namespace eng
