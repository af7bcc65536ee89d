/*
 * Lays children out in a grid of equal cells. The Calculate methods turn the child count and the
 * constraint into a wanted width and height; the Set methods then size the children and place
 * them. The order matters: a flexible grid counts its columns from the width the rectangle has at
 * that moment, so the width must be settled before the vertical calculation. Children get their
 * size in the horizontal pass and their place on both axes in the vertical one.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <climits>

#include "engine/core/Mathf.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base class's pass runs before rectChildren() is read; the vertical calculation does not
    // repeat it.
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(rectChildren().size());
    int minColumns = 0;
    int preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = count();
    } else if (constraint == Constraint::FixedRowCount) {
        // The small subtraction keeps a rounding error from adding a column: 6 children in 2 rows
        // give 3, and 7 give 4.
        minColumns = preferredColumns = Mathf::CeilToInt(static_cast<float>(n) / static_cast<float>(count()) - 0.001f);
    } else {
        // A flexible grid can shrink to one column and prefers a roughly square shape: 7 children
        // ask for 3 columns.
        minColumns = 1;
        preferredColumns = Mathf::CeilToInt(Mathf::Sqrt(static_cast<float>(n)));
    }
    const float pad = static_cast<float>(padding.horizontal());
    // Each column counts with one spacing and the surplus one is taken off at the end. Three cells
    // of 100 with spacing 10 and padding 20 need 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                          pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1.0f,
                          0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(rectChildren().size());
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = Mathf::CeilToInt(static_cast<float>(n) / static_cast<float>(count()) - 0.001f);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = count();
    } else {
        RectTransform* rt = rectTransform();
        const float width = rt ? rt->rect().width : 0.0f;
        const float cell = cellSize.x + spacing.x;
        // The last column needs no spacing after it, so one spacing is added to the room before
        // dividing. Width 350, padding 20, cells of 100 and spacing 10 give 340 / 110, so 3
        // columns. A step of zero or less would break the division and counts as unlimited
        // columns, which puts all children in one row.
        const int columns =
            cell > 0.0f ? Mathf::Max(1, Mathf::FloorToInt((width - static_cast<float>(padding.horizontal()) +
                                                           spacing.x + 0.001f) / cell))
                        : INT_MAX;
        minRows = Mathf::CeilToInt(static_cast<float>(n) / static_cast<float>(columns));
    }
    const float space =
        static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    const int n = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes only; the places need both axes and are set with the vertical pass.
        for (RectTransform* c : children) {
            // Both anchors sit at the parent's upper-left corner, so sizeDelta is the child's full
            // size and does not stretch with the parent.
            c->SetAnchorMin(Vector2(0.0f, 1.0f));
            c->SetAnchorMax(Vector2(0.0f, 1.0f));
            c->SetSizeDelta(cellSize);
        }
        return;
    }
    RectTransform* rt = rectTransform();
    if (!rt || n == 0) return;
    const float width = rt->rect().width;
    const float height = rt->rect().height;
    int cellsX = 1;
    int cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = count();
        // Rounds up in whole numbers: 7 children in 3 columns take 2 full rows and one more. When
        // they all fit in the first row, cellsY stays 1.
        if (n > cellsX) cellsY = n / cellsX + (n % cellsX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = count();
        if (n > cellsY) cellsX = n / cellsY + (n % cellsY > 0 ? 1 : 0);
    } else {
        cellsX = cellSize.x + spacing.x <= 0.0f
                     ? INT_MAX
                     : Mathf::Max(1, Mathf::FloorToInt((width - static_cast<float>(padding.horizontal()) + spacing.x +
                                                        0.001f) / (cellSize.x + spacing.x)));
        cellsY = cellSize.y + spacing.y <= 0.0f
                     ? INT_MAX
                     : Mathf::Max(1, Mathf::FloorToInt((height - static_cast<float>(padding.vertical()) + spacing.y +
                                                        0.001f) / (cellSize.y + spacing.y)));
    }
    // The corner's number holds both directions: the remainder is 1 for the right-hand corners and
    // the quotient is 1 for the lower ones.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Counts the cells really taken, so that alignment works on the visible block: 2 children
        // where 3 columns fit give 2. It also brings an unlimited count down to a usable number
        // before it is multiplied.
        actualX = Mathf::Clamp(cellsX, 1, n);
        actualY = Mathf::Clamp(cellsY, 1, Mathf::CeilToInt(static_cast<float>(n) / static_cast<float>(perMainAxis)));
    } else {
        perMainAxis = cellsY;
        actualY = Mathf::Clamp(cellsY, 1, n);
        actualX = Mathf::Clamp(cellsX, 1, Mathf::CeilToInt(static_cast<float>(n) / static_cast<float>(perMainAxis)));
    }
    const Vector2 required(static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                           static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y);
    // The block is aligned as a whole, so a last row that is not full starts at the same edge as
    // the others.
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < n; ++i) {
        int x, y;
        // With 3 cells along the main axis, child 5 lands at column 2, row 1 when filling by rows,
        // and at column 1, row 2 when filling by columns.
        if (startAxis == Axis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Starting from the right or from below mirrors the index within the block: with 3
        // columns, column 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& c = *children[static_cast<size_t>(i)];
        SetChildAlongAxis(c, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        SetChildAlongAxis(c, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
    t.Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

ENG_REGISTER(GridLayoutGroup, LayoutGroup)

}  // namespace eng
