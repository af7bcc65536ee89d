/*
 * Checks how anchors, pivot, size delta and anchored position combine into a rectangle, and how
 * that rectangle reacts to a new parent, a resize, a scaler or another render mode. Most tests
 * start from the same stretched child, whose numbers are set in SetUp, and work out the expected
 * values from it. The anchored values are what is stored, while the Transform's local position
 * follows from them and the parent's size. Writing to either side updates the other, and tests
 * outside the world-space case read the results without stepping a frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

class Rects : public eng::testing::UiFixture {
protected:
    void SetUp() override {
        canvas = MakeCanvas("canvas");
        // The helper puts the pivot at the lower-left corner, so this parent keeps its origin at
        // (100, 100) when a test resizes it.
        parent = MakeRect(*canvas, "parent", Rect(100, 100, 400, 200));
        child = MakeRect(*parent, "child", Rect(0, 0, 1, 1));
        // The middle half across, the full height, 20 and 40 units in, 10 right of centre.
        child->SetAnchorMin(Vector2(0.25f, 0.0f));
        child->SetAnchorMax(Vector2(0.75f, 1.0f));
        child->SetPivot(Vector2(0.5f, 0.5f));
        child->SetSizeDelta(Vector2(-20.0f, -40.0f));
        child->SetAnchoredPosition(Vector2(10.0f, 0.0f));
    }
    Canvas* canvas = nullptr;
    RectTransform* parent = nullptr;
    RectTransform* child = nullptr;
};

TEST_F(Rects, StretchedChildTakesItsSizeFromTheParentsAnchors) {
    // Size (400 * 0.5 - 20, 200 - 40); the anchors' reference point is (200, 100) in the parent.
    EXPECT_EQ(child->rect(), Rect(-90, -80, 180, 160));
    // The reference point (200, 100) plus the anchored (10, 0).
    EXPECT_EQ(Vector2(child->transform().localPosition()), Vector2(210, 100));
    // Parent origin, local position and the rectangle's own minimum added up: 100 + 210 - 90 = 220
    // and 100 + 100 - 80 = 120.
    EXPECT_EQ(child->screenRect(), Rect(220, 120, 180, 160));
}

TEST_F(Rects, ResizingTheParentKeepsTheAnchoredPlace) {
    // The anchors now span 600 * 0.5 = 300, so the width becomes 300 - 20 = 280, while the height
    // is unaffected.
    parent->SetSizeDelta(Vector2(600, 200));
    EXPECT_EQ(child->anchoredPosition(), Vector2(10, 0));
    EXPECT_EQ(child->rect().size(), Vector2(280, 160));
    // The Transform followed at once: reference (300, 100) plus (10, 0).
    EXPECT_EQ(Vector2(child->transform().localPosition()), Vector2(310, 100));
    EXPECT_EQ(child->screenRect(), Rect(270, 120, 280, 160));
}

TEST_F(Rects, MovingTheTransformMovesTheAnchoredPosition) {
    // As a move tween does.
    child->transform().SetLocalPosition(Vector3(250, 120, 0));
    // The new local position minus the reference point: (250 - 200, 120 - 100).
    EXPECT_EQ(child->anchoredPosition(), Vector2(50, 20));
}

TEST_F(Rects, SizeWithCurrentAnchorsAndOffsets) {
    // The anchors span 200, so a width of 100 is stored as a size delta of -100; the anchors do
    // not move.
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_EQ(child->sizeDelta(), Vector2(-100, -40));
    EXPECT_EQ(child->rect().width, 100.0f);
    // Corners relative to the anchors: (10, 0) -/+ half of (-100, -40).
    EXPECT_EQ(child->offsetMin(), Vector2(60, 20));
    EXPECT_EQ(child->offsetMax(), Vector2(-40, -20));
    // Moves only the lower-left corner. The upper-right offset stays, so the size is (200 - 40,
    // 200 - 20), and size delta and anchored position have to change together.
    child->SetOffsetMin(Vector2(0, 0));
    EXPECT_EQ(child->offsetMax(), Vector2(-40, -20));
    EXPECT_EQ(child->rect().size(), Vector2(160, 180));
}

TEST_F(Rects, InsetFromAnEdge) {
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 30, 50);
    // Height 50, its top 30 below the parent's top (200).
    const Rect r = child->screenRect();
    EXPECT_FLOAT_EQ(r.yMax(), 100 + 200 - 30);
    EXPECT_FLOAT_EQ(r.height, 50);
}

TEST_F(Rects, ReparentingKeepsLayoutOrWorldPlaceAsAsked) {
    RectTransform* other = MakeRect(*canvas, "other", Rect(1000, 500, 800, 200));
    // False keeps the stored layout values, so the child takes a new size and place from the wider
    // parent: 800 * 0.5 - 20 = 380.
    child->SetParent(&other->transform(), false);
    EXPECT_EQ(child->anchoredPosition(), Vector2(10, 0));
    // Reference (400, 100) in the new parent, so the pivot sits at (1410, 600).
    EXPECT_EQ(child->screenRect(), Rect(1410 - 190, 520, 380, 160));
    // True keeps the world position, so this time the anchored position is the value that gets
    // recomputed.
    child->SetParent(&parent->transform(), true);
    EXPECT_EQ(Vector2(child->transform().position()), Vector2(1410, 600));
    // Back in the 400-wide parent: reference (200, 100), parent at (100, 100).
    EXPECT_EQ(child->anchoredPosition(), Vector2(1410 - 100 - 200, 600 - 100 - 100));
}

TEST_F(Rects, TemplatesPlacedUnderACanvasSitWhereTheirAnchorsSay) {
    // The template has no parent, so its anchors have nothing to refer to until the copy is placed
    // under the canvas.
    auto tmpl = std::make_unique<GameObject>("badge");
    RectTransform* r = tmpl->AddComponent<RectTransform>();
    r->SetAnchorMin(Vector2(1, 1));
    r->SetAnchorMax(Vector2(1, 1));
    r->SetPivot(Vector2(1, 1));
    r->SetSizeDelta(Vector2(50, 50));
    r->SetAnchoredPosition(Vector2(-10, -10));
    GameObject* copy = Instantiate(*tmpl, &canvas->transform(), false);
    // The upper-right corner is 10 in from both edges: 1920 - 10 - 50 = 1860 and 1080 - 10 - 50 =
    // 1020.
    EXPECT_EQ(RectTransform::Of(*copy)->screenRect(), Rect(1860, 1020, 50, 50));
}

TEST_F(Rects, ScalerFitsTheReferenceResolution) {
    auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Vector2(1280, 720);
    // 1920 / 1280 and 1080 / 720 are both 1.5, so it does not matter here which axis the scaler
    // goes by.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
    EXPECT_EQ(canvas->canvasSize(), Vector2(1280, 720));
    RectTransform* centred = MakeRect(*canvas, "centred", Rect(0, 0, 100, 100));
    centred->SetAnchorMin(Vector2(0.5f, 0.5f));
    centred->SetAnchorMax(Vector2(0.5f, 0.5f));
    centred->SetPivot(Vector2(0.5f, 0.5f));
    centred->SetAnchoredPosition(Vector2(0, 0));
    // 100 canvas units become 150 pixels around the screen's centre, hence the 75 on both sides.
    EXPECT_EQ(centred->screenRect(), Rect(960 - 75, 540 - 75, 150, 150));
    // A broken reference cannot blow the canvas up.
    scaler->referenceResolution = Vector2(0, 720);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
}

TEST_F(Rects, RootCanvasCoversTheScreen) {
    RectTransform* root = RectTransform::Of(canvas->gameObject());
    // The root's pivot is its centre, so its local origin is the middle of the screen.
    EXPECT_EQ(root->rect(), Rect(-960, -540, 1920, 1080));
    EXPECT_EQ(root->screenRect(), Rect(0, 0, 1920, 1080));
    Vector2 local;
    // Must succeed before the result is read, since the point is returned through the second
    // argument.
    ASSERT_TRUE(root->ScreenPointToLocalPoint(Vector2(0, 0), local));
    EXPECT_EQ(local, Vector2(-960, -540));
}

TEST_F(Rects, AWorldSpaceRootCanvasKeepsItsOwnRectangle) {
    Canvas* c = MakeCanvas("Health Bar");
    c->renderMode = RenderMode::WorldSpace;
    RectTransform* rt = c->gameObject().AddComponent<RectTransform>();
    rt->SetSizeDelta(Vector2(2.0f, 0.5f));
    Step();
    EXPECT_EQ(rt->rect(), Rect(-1.0f, -0.25f, 2.0f, 0.5f));
    // Null means that no canvas dictates this rectangle, so its own size delta applies.
    EXPECT_EQ(rt->drivingCanvas(), nullptr);
    c->renderMode = RenderMode::ScreenSpaceOverlay;  // back over the screen
    // The mode change takes effect at the next read, without a Step, and the 2 x 0.5 size no
    // longer counts.
    EXPECT_EQ(rt->rect(), Rect(-960.0f, -540.0f, 1920.0f, 1080.0f));
}

}  // namespace
