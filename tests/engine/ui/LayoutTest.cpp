/*
 * Builds layout groups on a canvas, runs a frame with Step and compares where the children end up.
 * Positions are written by the layout pass, so a test must set up the group and its children
 * first, step, and only then read rectangles. Most groups sit at the canvas origin, which makes
 * screen coordinates equal to coordinates inside the group. Because y runs upwards, the first row
 * or the first child of a column has the largest y.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

class Layouts : public eng::testing::UiFixture {
protected:
    void SetUp() override { canvas = MakeCanvas("canvas"); }
    // Compares the four numbers one by one, so a failure names the side that is off. The tolerance
    // leaves room for float rounding in the divisions that layout does.
    void ExpectScreen(RectTransform* r, Rect expected) {
        const Rect got = r->screenRect();
        EXPECT_NEAR(got.x, expected.x, 1e-3f);
        EXPECT_NEAR(got.y, expected.y, 1e-3f);
        EXPECT_NEAR(got.width, expected.width, 1e-3f);
        EXPECT_NEAR(got.height, expected.height, 1e-3f);
    }
    Canvas* canvas = nullptr;
};

TEST_F(Layouts, HorizontalGroupPlacesActiveChildrenByAlignment) {
    // 500 x 100 group, padding 10 / 10 / 5 / 5, spacing 20, children keep their sizes.
    // Row width 100 + 50 + 30 + 2 * 20 = 220 inside 480, so 260 spare.
    struct Case {
        // The expected rectangles are for children a, b and d; the inactive child between b and d
        // has none, since it must leave no gap.
        TextAnchor alignment;
        Rect a, b, d;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, {10, 55, 100, 40}, {130, 35, 50, 60}, {200, 65, 30, 30}},
        {TextAnchor::MiddleCenter, {140, 30, 100, 40}, {260, 20, 50, 60}, {330, 35, 30, 30}},
        {TextAnchor::LowerRight, {270, 5, 100, 40}, {390, 5, 50, 60}, {460, 5, 30, 30}},
    };
    // Upper left: a starts at 10, b at 10 + 100 + 20 = 130, d at 130 + 50 + 20 = 200, and the top
    // of a gives y 100 - 5 - 40 = 55. Centred, half of the spare 260 moves the row to 10 + 130 =
    // 140, and a sits at y 5 + (90 - 40) / 2 = 30. Lower right moves the row by the full 260, to
    // 270.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        RectTransform* group = MakeRect(*canvas, "row", Rect(0, 0, 500, 100));
        auto* h = group->gameObject().AddComponent<HorizontalLayoutGroup>();
        h->padding = RectOffset(10, 10, 5, 5);
        h->spacing = 20;
        // With control and expansion both off, the children keep their own sizes and the spare
        // room stays in one piece, which is what the alignment then places.
        h->childControlWidth = h->childControlHeight = false;
        h->childForceExpandWidth = h->childForceExpandHeight = false;
        h->childAlignment = c.alignment;
        RectTransform* a = MakeRect(*group, "a", Rect(0, 0, 100, 40));
        RectTransform* b = MakeRect(*group, "b", Rect(0, 0, 50, 60));
        // If it were counted it would take 70 plus one spacing of 20 from the row and push d to
        // the right.
        MakeRect(*group, "hidden", Rect(0, 0, 70, 70))->gameObject().SetActive(false);
        RectTransform* d = MakeRect(*group, "d", Rect(0, 0, 30, 30));
        Step();
        ExpectScreen(a, c.a);
        ExpectScreen(b, c.b);
        ExpectScreen(d, c.d);
        // The groups of all cases share one canvas, so each is removed before the next is built.
        DestroyImmediate(&group->gameObject());
    }
}

TEST_F(Layouts, VerticalGroupSharesSpareRoomByFlexibleSize) {
    // 200 x 410 column, spacing 10, sizes controlled and expanded. Preferred heights
    // 100, 50, 0 plus spacing make 170; the 240 spare split three ways adds 80 each.
    RectTransform* group = MakeRect(*canvas, "column", Rect(0, 0, 200, 410));
    auto* v = group->gameObject().AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    RectTransform* a = MakeRect(*group, "a", Rect(0, 0, 10, 10));
    a->gameObject().AddComponent<LayoutElement>()->preferredHeightValue = 100;
    RectTransform* b = MakeRect(*group, "b", Rect(0, 0, 10, 10));
    auto* be = b->gameObject().AddComponent<LayoutElement>();
    // Minimum and preferred are equal, so b asks for exactly 50 before the spare room is shared
    // out.
    be->minHeightValue = 50;
    be->preferredHeightValue = 50;
    // Has no LayoutElement, so its preferred height is 0; the 10 it was made with does not count
    // when the group controls sizes.
    RectTransform* c = MakeRect(*group, "c", Rect(0, 0, 10, 10));
    Step();
    // From the top down: a is 100 + 80 = 180 high and starts at 410 - 180 = 230, b is 130 high at
    // 230 - 10 - 130 = 90, and c is 80 high at 90 - 10 - 80 = 0. The width of 200 comes from the
    // group.
    ExpectScreen(a, Rect(0, 230, 200, 180));
    ExpectScreen(b, Rect(0, 90, 200, 130));
    ExpectScreen(c, Rect(0, 0, 200, 80));
}

TEST_F(Layouts, GridFillsRowsFromTheStartCorner) {
    struct Case {
        GridLayoutGroup::Constraint constraint;
        GridLayoutGroup::Corner corner;
        Rect first, second, last;
    };
    // 350 x 300 grid of 100 x 50 cells with 10 spacing: three columns fit when flexible.
    const Case cases[] = {
        {GridLayoutGroup::Constraint::Flexible, GridLayoutGroup::Corner::UpperLeft, {0, 250, 100, 50},
         {110, 250, 100, 50}, {110, 190, 100, 50}},
        {GridLayoutGroup::Constraint::FixedColumnCount, GridLayoutGroup::Corner::UpperRight, {110, 250, 100, 50},
         {0, 250, 100, 50}, {110, 130, 100, 50}},
    };
    // Flexible fits (350 + 10) / (100 + 10), rounded down, so 3 columns: the fifth cell is in row
    // 1, column 1, at x 110 and y 300 - 50 - 60 = 190. With two fixed columns it opens row 2, at y
    // 250 - 2 * 60 = 130. Starting from the right mirrors the cells within the 210-wide block, not
    // within the 350-wide group, so the first is at x 110.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.constraint));
        RectTransform* group = MakeRect(*canvas, "grid", Rect(0, 0, 350, 300));
        auto* g = group->gameObject().AddComponent<GridLayoutGroup>();
        g->cellSize = Vector2(100, 50);
        g->spacing = Vector2(10, 10);
        g->constraint = c.constraint;
        // Set in both cases, but the flexible grid ignores it: with two columns its fifth cell
        // would be a row lower than expected.
        g->constraintCount = 2;
        g->startCorner = c.corner;
        std::vector<RectTransform*> cells;
        // The 1 x 1 size is a placeholder that the grid replaces with cellSize.
        for (int i = 0; i < 5; ++i) cells.push_back(MakeRect(*group, "cell", Rect(0, 0, 1, 1)));
        Step();
        ExpectScreen(cells[0], c.first);
        ExpectScreen(cells[1], c.second);
        ExpectScreen(cells[4], c.last);
        DestroyImmediate(&group->gameObject());
    }
}

TEST_F(Layouts, SiblingOrderIsLayoutOrder) {
    RectTransform* group = MakeRect(*canvas, "row", Rect(0, 0, 300, 50));
    auto* h = group->gameObject().AddComponent<HorizontalLayoutGroup>();
    // Keeps both children 100 wide and packs them from the left edge, so the second one starts at
    // exactly 100.
    h->childControlWidth = h->childForceExpandWidth = false;
    RectTransform* a = MakeRect(*group, "a", Rect(0, 0, 100, 50));
    RectTransform* b = MakeRect(*group, "b", Rect(0, 0, 100, 50));
    Step();
    EXPECT_EQ(a->screenRect().x, 0.0f);
    // Reordering is enough to have the next Step lay out the row again; nothing marks the group by
    // hand.
    b->transform().SetSiblingIndex(0);
    Step();
    EXPECT_EQ(b->screenRect().x, 0.0f);
    EXPECT_EQ(a->screenRect().x, 100.0f);
}

TEST_F(Layouts, ContentSizeFitterTakesTheGroupsPreferredSize) {
    RectTransform* group = MakeRect(*canvas, "list", Rect(0, 0, 200, 10));
    auto* v = group->gameObject().AddComponent<VerticalLayoutGroup>();
    v->padding = RectOffset(0, 0, 10, 10);
    v->spacing = 5;
    // Sits on the same object as the group, takes the preferred height the group works out from
    // its rows, and replaces the 10 the list was made with.
    group->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) {
        MakeRect(*group, "row", Rect(0, 0, 10, 10))->gameObject().AddComponent<LayoutElement>()->preferredHeightValue =
            30;
    }
    Step();
    // 10 + 3 * 30 + 2 * 5 + 10.
    EXPECT_FLOAT_EQ(group->rect().height, 120.0f);
}

}  // namespace
