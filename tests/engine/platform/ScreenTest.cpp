/*
 * Checks that Screen, Canvas and Camera share one size whichever of them sets it, that a bad size
 * is refused, and that the sleep timeout lasts for one run.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

class ScreenTest : public eng::testing::RuntimeFixture {};

TEST_F(ScreenTest, CamerasAndCanvasesUseTheScreensSize) {
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    EXPECT_EQ(Canvas::screenSize(), Vector2(1920, 1080));

    Screen::SetResolution(1280, 720);
    EXPECT_EQ(Canvas::screenSize(), Vector2(1280, 720));
    Camera* cam = MakeObject("cam")->AddComponent<Camera>();
    EXPECT_EQ(cam->pixelWidth, 1280);
    EXPECT_EQ(cam->pixelHeight, 720);
    EXPECT_EQ(cam->pixelSize(), Vector2(1280, 720));

    // The size flows the other way too: setting it through Canvas changes what Screen reports.
    Canvas::SetScreenSize(Vector2(800, 600));
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
}

TEST_F(ScreenTest, ASizeBelowOnePixelIsRefused) {
    // One bad side refuses the call, and the warning names both the rejected pair and the size
    // that is kept.
    Screen::SetResolution(0, 720);
    EXPECT_TRUE(log.Expect(LogLevel::Warning, "Screen: 0 x 720 is not a screen size; the size stays 1920 x 1080"));
    EXPECT_EQ(Screen::width(), 1920);
}

TEST_F(ScreenTest, TheSleepTimeoutIsStored) {
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
    RestartRuntime();  // a new run starts from the system's setting
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
}

}  // namespace
