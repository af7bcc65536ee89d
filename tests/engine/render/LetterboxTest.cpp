/*
 * Checks the arithmetic that fits a 1920 x 1080 picture into a window at its own aspect ratio, and
 * the way back from window points to logical pixels. The box that Fit returns is what
 * WindowToLogical takes as input.
 */
#include <gtest/gtest.h>

#include "engine/render/Letterbox.h"

using eng::Letterbox;
using eng::Rect;
using eng::Vector2;

namespace {

const Vector2 kLogical{1920.0f, 1080.0f};

TEST(Letterbox, FitsWholeAndCentresWithBars) {
    struct Case {
        Vector2 window;
        Rect box;
    } cases[] = {
        {{1920, 1080}, Rect(0, 0, 1920, 1080)},
        {{1280, 720}, Rect(0, 0, 1280, 720)},
        {{2560, 1080}, Rect(320, 0, 1920, 1080)},   // bars left and right
        {{1000, 1000}, Rect(0, 219, 1000, 562)},    // 562.5 rounds to even, bars above and below
        {{0, 720}, Rect()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Letterbox::Fit(kLogical, c.window), c.box) << c.window.x << " x " << c.window.y;
    }
}

TEST(Letterbox, WindowPointsMapBackToLogicalPixels) {
    const Rect box = Letterbox::Fit(kLogical, Vector2(2560, 1080));
    const Vector2 centre = Letterbox::WindowToLogical(box, kLogical, Vector2(1280, 540));
    EXPECT_FLOAT_EQ(centre.x, 960);
    EXPECT_FLOAT_EQ(centre.y, 540);
    // A box at half scale doubles the point: 480 / 960 x 1920 = 960 across, 135 / 540 x 1080 = 270
    // down.
    const Vector2 half = Letterbox::WindowToLogical(Rect(0, 0, 960, 540), kLogical, Vector2(480, 135));
    EXPECT_FLOAT_EQ(half.x, 960);
    EXPECT_FLOAT_EQ(half.y, 270);
    const Vector2 none = Letterbox::WindowToLogical(Rect(), kLogical, Vector2(5, 5));
    EXPECT_FLOAT_EQ(none.x, 0);
}

}  // namespace
