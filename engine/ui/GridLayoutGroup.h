#pragma once
#include "engine/core/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace eng {

template <class T>
class TypeBuilder;

// Children in cells of cellSize, filled along startAxis from startCorner. Flexible:
// as many columns (or rows) as fit; or a fixed count of columns or rows.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    Constraint constraint = Constraint::Flexible;
    // At least 1.
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    static void Reflect(TypeBuilder<GridLayoutGroup>& t);

private:
    int count() const { return constraintCount < 1 ? 1 : constraintCount; }
    void SetCellsAlongAxis(int axis);
};

}  // namespace eng
