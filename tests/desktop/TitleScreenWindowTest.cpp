#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "tests/game/core/SaveFixture.h"

using namespace eng;

namespace {

struct Rgb {
    int r, g, b;
};

// The shipped title screen in a window, in pixels of the 1920 x 1080 screen from the top
// left: the camera's background (49, 77, 121); the title "Knight" in white, centred in
// x 510..1410, y 320..440; "Tap to start" in white in x 660..1260, y 910..970; the settings
// button, (102, 102, 115), 120 pixels square around (1830, 90); its window dims the screen
// to half and shows a panel of (33, 31, 43) at 97 % over x 560..1360, y 280..800.
class TitleScreenWindow : public game::testing::SaveFixture {
protected:
    void SetUp() override {
        if (!DesktopWindow::DisplayAvailable()) GTEST_SKIP() << "no display: these run under xvfb-run (scripts/test.sh)";
        Application::SetContentRoot(SourceDir() / "content");
        Settings::Load(SourceDir() / "content" / "settings.json");
        DesktopWindow::Options o;
        o.title = "Knight test";
        o.width = 960;
        o.height = 540;
        o.audio = false;
        o.softwareRenderer = true;
        if (!window.Open(o)) GTEST_SKIP() << "SDL could not open a window on this display";
        ASSERT_TRUE(SceneManager::LoadScene("Title Screen"));
        Frames(3);
    }
    void TearDown() override { window.Close(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            window.PumpEvents();
            window.Frame(runtime(), 1.0f / 60.0f);
        }
    }
    static Rgb At(const std::vector<uint32_t>& px, int x, int y) {
        const uint32_t p = px[static_cast<size_t>(y) * 1920 + static_cast<size_t>(x)];
        return Rgb{static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
    }
    static bool Near(Rgb a, Rgb b, int tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    static int White(const std::vector<uint32_t>& px, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Rgb c = At(px, x, y);
                n += c.r > 200 && c.g > 200 && c.b > 200 ? 1 : 0;
            }
        }
        return n;
    }
    void Click(Vector2 screenPoint) {
        const Vector2 at = window.ScreenToWindow(screenPoint);
        for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            if (type == SDL_MOUSEMOTION) {
                e.motion.x = static_cast<Sint32>(at.x);
                e.motion.y = static_cast<Sint32>(at.y);
            } else {
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = static_cast<Sint32>(at.x);
                e.button.y = static_cast<Sint32>(at.y);
            }
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        }
    }

    DesktopWindow window;
};

TEST_F(TitleScreenWindow, TheScreenshotShowsTheTitleAndThePromptWhereTheLayoutPutsThem) {
    const std::vector<uint32_t> px = window.ReadPixels();
    ASSERT_EQ(px.size(), 1920u * 1080u);
    EXPECT_TRUE(Near(At(px, 960, 700), Rgb{49, 77, 121}, 0));  // background between the texts
    EXPECT_TRUE(Near(At(px, 1830, 90), Rgb{102, 102, 115}, 0));
    EXPECT_GT(White(px, 510, 320, 1410, 440), 1000) << "the title's glyphs";
    EXPECT_GT(White(px, 660, 910, 1260, 970), 300) << "the prompt's glyphs";
    EXPECT_EQ(White(px, 0, 450, 1920, 900), 0) << "nothing white between them";
    EXPECT_EQ(White(px, 0, 980, 1920, 1080), 0) << "nothing white below the prompt";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);  // every image and font was found
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(TitleScreenWindow, AClickOnTheSettingsButtonOpensTheSettingsWindow) {
    GameObject* settings = GameObject::Find("Settings");
    ASSERT_NE(settings, nullptr);
    ASSERT_GE(settings->childCount(), 1);
    GameObject* settingsWindow = settings->children()[0].get();
    ASSERT_FALSE(settingsWindow->activeSelf());

    Click(Vector2(1830, 990));  // the button's centre, from the bottom left
    Frames(1);
    EXPECT_TRUE(settingsWindow->activeSelf());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Title Screen");

    Frames(20);  // the panel's 0.2 s opening
    const std::vector<uint32_t> px = window.ReadPixels();
    // The panel, left of its language buttons.
    EXPECT_TRUE(Near(At(px, 600, 700), Rgb{33, 31, 43}, 2));
    // Outside the panel the screen is dimmed to half: (24, 38, 60).
    EXPECT_TRUE(Near(At(px, 100, 700), Rgb{24, 38, 60}, 2));
}

}  // namespace
