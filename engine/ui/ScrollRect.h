#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/Event.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace eng {

template <class T>
class TypeBuilder;
class RectTransform;
class Scrollbar;

// Scrolls its content rectangle inside the viewport (its own rectangle when no
// viewport is set). The normalized position is 0..1 per axis: 0 shows the content's
// left/bottom end, 1 its right/top end. Scroll bars drive it and follow it;
// onValueChanged fires with the position when it changes (checked after LateUpdate
// and on every set).
class ScrollRect : public Behaviour {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    EventList<Vector2> onValueChanged;
    Vector2 velocity{0.0f, 0.0f};

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    void StopMovement() { velocity = Vector2(0.0f, 0.0f); }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    static void Reflect(TypeBuilder<ScrollRect>& t);

private:
    RectTransform* viewRect() const;
    // Content and view in the view's space; content padded to at least the view.
    bool ComputeBounds(Rect& view, Rect& contentBounds) const;
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(float value, int axis);
    void UpdateScrollbars();
    void Report();

    Event<float>::Connection hConnection_;
    Event<float>::Connection vConnection_;
    Ref<Scrollbar> hooked_[2];
    Vector2 lastReported_{-1.0f, -1.0f};
    bool reportedOnce_ = false;
};

}  // namespace eng
