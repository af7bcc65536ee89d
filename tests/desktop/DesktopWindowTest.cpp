/*
 * Opens a real window on a small menu scene and checks it through the pixels it draws, the state
 * of its objects and the log. Mouse and window events are pushed onto SDL's queue and have no
 * effect until PumpEvents takes them off, which Frames does ahead of each drawn frame. ReadPixels
 * gives the 1920 x 1080 picture although the window is 960 x 540, so clicks use window coordinates
 * and pixel checks use screen ones. Without a display the tests are skipped.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace desktoptest {
// Writes down the focus and pause notices the game gets.
class NoticeRecorder : public Behaviour {
public:
    std::vector<std::string> notices;
    void OnApplicationFocus(bool focused) override { notices.push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { notices.push_back(paused ? "pause" : "resume"); }
    static void Reflect(TypeBuilder<NoticeRecorder>&) {}
};
ENG_REGISTER(NoticeRecorder, eng::Behaviour)
}  // namespace desktoptest

namespace {

struct Rgb {
    int r, g, b;
    // Compares the three channels exactly, with no tolerance.
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
// GoogleTest prints a failed comparison through this, so the message shows the colours as numbers.
std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

// The fixture scene "Desktop Menu" on the 1920 x 1080 screen, in pixels from the top left:
// a background of (51, 51, 102); the title "KNIGHT" in (255, 204, 0) centred in x 360..1560,
// y 100..300; the settings button, (51, 153, 51), in x 760..1160, y 680..800, labelled in
// white; and a hidden settings window whose panel, (204, 51, 51), covers x 560..1360, y 240..840.
class DesktopWindowTest : public eng::testing::RuntimeFixture {
protected:
    void SetUp() override {
        if (!DesktopWindow::DisplayAvailable()) GTEST_SKIP() << "no display: these run under xvfb-run (scripts/test.sh)";
        Settings::Load(ContentDir() / "settings.json");
        DesktopWindow::Options o;
        o.title = "Knight test";
        o.width = 960;
        o.height = 540;
        o.audio = false;
        // The tests compare exact colours, so the picture should not depend on a graphics driver.
        o.softwareRenderer = true;
        if (!window.Open(o)) GTEST_SKIP() << "SDL could not open a window on this display";
        ASSERT_TRUE(SceneManager::LoadScene("Desktop Menu"));
        Frames(2);
    }
    // GoogleTest calls this even after SetUp has skipped or failed, so Close is also reached when
    // no window was opened.
    void TearDown() override {
        window.Close();
        Settings::Reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            window.PumpEvents();
            window.Frame(runtime(), 1.0f / 60.0f);
        }
    }
    // Rows are 1920 pixels long with the top one first: (770, 690) is index 690 * 1920 + 770 =
    // 1325570. The index is not checked, so x must stay below 1920 and y below 1080. Red is in
    // bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the top byte is ignored.
    Rgb At(const std::vector<uint32_t>& pixels, int x, int y) const {
        const uint32_t p = pixels[static_cast<size_t>(y) * 1920 + static_cast<size_t>(x)];
        return Rgb{static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
    }
    // Pixels in the box (from the top left) that pass the test.
    template <class F>
    int Count(const std::vector<uint32_t>& pixels, int x0, int y0, int x1, int y1, F&& test) const {
        int n = 0;
        // The right and bottom edges are left out, so boxes that share an edge count no pixel
        // twice.
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) n += test(At(pixels, x, y)) ? 1 : 0;
        }
        return n;
    }
    // The point is in window coordinates, so a screen point has to go through ScreenToWindow
    // first. A failed ASSERT leaves only this helper, and the calling test runs on.
    void PushMouse(Uint32 type, Vector2 at) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<Sint32>(at.x);
            e.motion.y = static_cast<Sint32>(at.y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<Sint32>(at.x);
            e.button.y = static_cast<Sint32>(at.y);
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    void PushWindowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        // The ID ties the event to this window; zero is not a valid SDL window ID.
        e.window.windowID = SDL_GetWindowID(window.window());
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    DesktopWindow window;
};

// The notices of `want` appear in `got` in this order (the display may add its own around them).
bool InOrder(const std::vector<std::string>& got, const std::vector<std::string>& want) {
    // Counts how much of the wanted list has been met so far. With "focus, blur, pause, resume,
    // focus" against "blur, pause, resume, focus", the first focus is passed over and the count
    // still reaches 4. An empty wanted list always passes.
    size_t i = 0;
    for (const std::string& g : got) {
        if (i < want.size() && g == want[i]) ++i;
    }
    return i == want.size();
}

const Rgb kBackground{51, 51, 102};
const Rgb kButton{51, 153, 51};
const Rgb kPanel{204, 51, 51};

TEST_F(DesktopWindowTest, TheMenuScreenshotShowsItsTextsWhereTheLayoutPutsThem) {
    const std::vector<uint32_t> px = window.ReadPixels();
    ASSERT_EQ(px.size(), 1920u * 1080u);
    EXPECT_EQ(At(px, 100, 540), kBackground);
    EXPECT_EQ(At(px, 1800, 1000), kBackground);
    EXPECT_EQ(At(px, 770, 690), kButton);  // inside the button, clear of its label

    // The limits are loose because the smoothed edges of glyphs blend with what lies behind them;
    // the counts below are lower bounds for the same reason.
    auto yellow = [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 60; };
    auto white = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    EXPECT_GT(Count(px, 360, 100, 1560, 300, yellow), 2000) << "the title's glyphs";
    // This box and the next stop five pixels short of the title's box, which leaves room for glyph
    // edges.
    EXPECT_EQ(Count(px, 0, 0, 1920, 95, yellow), 0) << "nothing yellow above the title's box";
    EXPECT_EQ(Count(px, 0, 305, 1920, 1080, yellow), 0) << "nothing yellow below it";
    EXPECT_GT(Count(px, 760, 680, 1160, 800, white), 300) << "the button's label";
    EXPECT_EQ(Count(px, 0, 0, 1920, 600, white), 0) << "no white above the button";

    const auto file = dataDir / "menu.png";
    ASSERT_TRUE(window.SaveScreenshot(file.string()));
    auto bytes = Files::ReadBytes(file);
    ASSERT_TRUE(bytes);
    ASSERT_GT(bytes->size(), 24u);
    // PNG signature, then the header's width and height.
    EXPECT_EQ((*bytes)[1], 'P');
    // The signature takes 8 bytes and the header chunk's length and type 8 more, so the width
    // starts at byte 16 and the height at 20, high byte first: 7 * 256 + 128 = 1920.
    EXPECT_EQ(((*bytes)[16] << 24) | ((*bytes)[17] << 16) | ((*bytes)[18] << 8) | (*bytes)[19], 1920);
    EXPECT_EQ(((*bytes)[20] << 24) | ((*bytes)[21] << 16) | ((*bytes)[22] << 8) | (*bytes)[23], 1080);
}

TEST_F(DesktopWindowTest, AMouseClickOnTheSettingsButtonOpensTheSettingsWindow) {
    GameObject* settingWindow = GameObject::Find("Setting Window");
    if (!settingWindow) {
        // Find sees active objects only: reach it through its parent.
        GameObject* settings = GameObject::Find("Settings");
        ASSERT_NE(settings, nullptr);
        ASSERT_EQ(settings->childCount(), 1);
        settingWindow = settings->children()[0].get();
    }
    ASSERT_FALSE(settingWindow->activeSelf());
    // This point is inside the panel's area but clear of the title and the button, so it shows the
    // background until the window opens.
    EXPECT_EQ(At(window.ReadPixels(), 960, 300), kBackground);

    // The button's centre, (960, 340) on the screen from the bottom, in window coordinates.
    const Vector2 at = window.ScreenToWindow(Vector2(960, 340));
    // Half of 960 is 480; from the top the centre is at 1080 - 340 = 740, and half of that is 370.
    EXPECT_FLOAT_EQ(at.x, 480);
    EXPECT_FLOAT_EQ(at.y, 370);
    PushMouse(SDL_MOUSEMOTION, at);
    PushMouse(SDL_MOUSEBUTTONDOWN, at);
    PushMouse(SDL_MOUSEBUTTONUP, at);
    Frames(1);
    EXPECT_TRUE(settingWindow->activeSelf());

    // Twenty frames at 1/60 s are about 0.33 s, enough for the opening to finish.
    Frames(20);  // the panel's 0.2 s opening
    EXPECT_EQ(At(window.ReadPixels(), 960, 300), kPanel);
}

TEST_F(DesktopWindowTest, AClickOutsideTheButtonOpensNothing) {
    // From the top this is (200, 880), left of the button and below it.
    const Vector2 at = window.ScreenToWindow(Vector2(200, 200));
    PushMouse(SDL_MOUSEBUTTONDOWN, at);
    PushMouse(SDL_MOUSEBUTTONUP, at);
    // Waits as long as the opening test does, so a panel opened by mistake would be visible by
    // now.
    Frames(20);
    EXPECT_EQ(At(window.ReadPixels(), 960, 300), kBackground);
}

TEST_F(DesktopWindowTest, FocusAndMinimisingReachTheGameAsFocusAndPauseNotices) {
    auto* recorder = MakeObject("Notices")->AddComponent<desktoptest::NoticeRecorder>();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Pumping alone delivers the notices; no frame has to run.
    EXPECT_TRUE(window.PumpEvents());
    EXPECT_TRUE(InOrder(recorder->notices, {"blur", "pause", "resume", "focus"}));
}

TEST_F(DesktopWindowTest, AnImageThatCannotBeReadDrawsMagentaAndSaysSoOnce) {
    auto sprite = std::make_unique<Sprite>();
    sprite->imagePath = "/nonexistent/Missing.png";
    sprite->textureRect = Rect(0, 0, 32, 32);
    GameObject* canvas = GameObject::Find("Menu Canvas");
    ASSERT_NE(canvas, nullptr);
    GameObject* g = MakeObject("Broken Icon");
    g->transform().SetParent(&canvas->transform(), false);
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetSizeDelta(Vector2(100, 100));
    // The offset is from the canvas centre with y upwards: 960 - 700 = 260 and 540 - 300 = 240.
    rt->SetAnchoredPosition(Vector2(-700, 300));  // centred at (260, 240) from the top left
    g->AddComponent<Image>()->SetSprite(sprite.get());
    // The image is drawn in more than one frame, so a warning given at each draw would be counted
    // more than once below.
    Frames(2);
    EXPECT_EQ(At(window.ReadPixels(), 260, 240), (Rgb{255, 0, 255}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Image /nonexistent/Missing.png cannot be read; it draws as a magenta box"));
    EXPECT_EQ(log.Count("Image /nonexistent/Missing.png cannot be read; it draws as a magenta box"), 1);
}

}  // namespace
