/*
 * Feeds hand-built SDL events to a DesktopInput and checks what the engine's static Input queries
 * then report. The event helpers zero an SDL_Event, fill in the few fields a case needs and call
 * Handle directly, so SDL's own queue is not involved. Frame turns the events handled since the
 * last one into input state, and touch phases and button edges are counted in those frames, so the
 * number of Frame calls between events matters. A key, button or axis keeps its state from frame
 * to frame until another event changes it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/desktop/DesktopInput.h"
#include "engine/platform/Input.h"
#include "engine/platform/Settings.h"
#include "engine/render/Letterbox.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

// SDL's events as the window would hand them over, straight to the input mapping; no
// display or device is needed. The logical screen fills a 960 x 540 window, so a window
// point is half the UI's screen point, with y from the top.
class DesktopInputTest : public eng::testing::RuntimeFixture {
protected:
    DesktopInputTest() { input.SetView(Rect(0, 0, 960, 540), Vector2(1920, 1080)); }

    // Only the key code is set; the scancode and repeat count stay zero, so a mapping that went by
    // scancode would not see these keys.
    void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        input.Handle(e);
    }
    void Pad(Uint8 button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = button;
        input.Handle(e);
    }
    // The raw range is -32768 to 32767, and the axis holds its value until the next event for it.
    void Stick(Uint8 axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = axis;
        e.caxis.value = value;
        input.Handle(e);
    }
    // SDL_Event is a union and motion and button events lay out their fields differently, so the
    // point must go into the member that matches the type.
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        input.Handle(e);
    }
    void Frame() {
        input.BeginFrame();
        Step();
    }

    DesktopInput input;
};

TEST_F(DesktopInputTest, ArrowKeysDriveTheStickWithAFingersPhases) {
    Key(SDLK_RIGHT, true);
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(Input::stickTouchPhase(), TouchPhase::Began);
    // No event came in between, so the held stick turns from Began to Stationary.
    Frame();
    EXPECT_EQ(Input::stickTouchPhase(), TouchPhase::Stationary);
    Key(SDLK_w, true);  // up joins in: the stick moves
    Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_EQ(Input::stickTouchPhase(), TouchPhase::Moved);
    Key(SDLK_RIGHT, false);
    Key(SDLK_w, false);
    // The release is reported as Ended for one frame; in the next one the stick has no phase at
    // all.
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::stickTouchPhase(), TouchPhase::Ended);
    Frame();
    EXPECT_FALSE(Input::stickTouchPhase().has_value());
}

TEST_F(DesktopInputTest, OppositeKeysCancelAndTheStickAddsUpToOne) {
    Key(SDLK_LEFT, true);
    Key(SDLK_d, true);
    // Left gives -1 and D gives +1. The sum is 0, so no stick touch begins even though two keys
    // are down.
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::stickTouchPhase().has_value());
    Key(SDLK_d, false);
    Stick(SDL_CONTROLLER_AXIS_LEFTX, -16384);  // half left, on top of the key
    Stick(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // SDL's up is negative
    // The key's -1 and the pad's -0.5 add up to -1.5, which is held to -1.
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    Key(SDLK_LEFT, false);
    Stick(SDL_CONTROLLER_AXIS_LEFTY, 3000);  // inside the dead zone
    // With the key up only the pad's half remains. The vertical 3000 / 32767 is about 0.09 and
    // must read as exactly 0.
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -16384.0f / 32767.0f, 1e-6f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(DesktopInputTest, KeysAndPadButtonsPressTheJoysticksButtons) {
    // One key or pad button may press several names, as J does for Fire1 and Attack, and one name
    // may have several keys, as Attack has J and Z.
    struct Case {
        SDL_Keycode key;
        Uint8 pad;
        const char* button;
    } cases[] = {
        {SDLK_j, SDL_CONTROLLER_BUTTON_A, "Fire1"},
        {SDLK_j, SDL_CONTROLLER_BUTTON_A, "Attack"},
        {SDLK_z, SDL_CONTROLLER_BUTTON_A, "Attack"},
        {SDLK_k, SDL_CONTROLLER_BUTTON_B, "Dash"},
        {SDLK_u, SDL_CONTROLLER_BUTTON_X, "Skill1"},
        {SDLK_u, SDL_CONTROLLER_BUTTON_X, "Skill"},
        {SDLK_i, SDL_CONTROLLER_BUTTON_Y, "Skill2"},
        {SDLK_l, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Ultimate"},
        {SDLK_t, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Tame"},
    };
    // The rows share one input, so each must end with both key and pad button released, or the
    // next row would find its button already down and get no GetButtonDown.
    for (const Case& c : cases) {
        Key(c.key, true);
        Frame();
        EXPECT_TRUE(Input::GetButtonDown(c.button)) << c.button;
        Pad(c.pad, true);  // held by both: one release does not let go
        Key(c.key, false);
        Frame();
        EXPECT_TRUE(Input::GetButton(c.button)) << c.button;
        Pad(c.pad, false);
        Frame();
        EXPECT_TRUE(Input::GetButtonUp(c.button)) << c.button;
    }
}

TEST_F(DesktopInputTest, EscapeAndThePadsBackAreTheBackKey) {
    Key(SDLK_ESCAPE, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Key(SDLK_ESCAPE, false);
    // The release needs a frame of its own, so that the pad's press below makes a new GetKeyDown.
    Frame();
    Pad(SDL_CONTROLLER_BUTTON_BACK, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(DesktopInputTest, DeveloperKeysStayOffUnlessTheSettingsTurnThemOn) {
    Key(SDLK_F5, true);
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::F5));
    EXPECT_FALSE(Input::GetDeveloperKey(KeyCode::F5));
    // F5 is still held and no frame runs here: the setting is looked at when the key is asked for.
    Settings::SetDeveloperKeys(true);
    EXPECT_TRUE(Input::GetDeveloperKey(KeyCode::F5));
    Settings::Reset();
}

// SDL counts y from the top and the UI from the bottom, so window y 135 becomes (540 - 135) * 2 =
// 810.
TEST_F(DesktopInputTest, TheLeftButtonIsAFingerAtTheScreenPoint) {
    Mouse(SDL_MOUSEMOTION, 480, 135);  // the screen point (960, 810)
    Mouse(SDL_MOUSEBUTTONDOWN, 480, 135);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 960);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 810);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Mouse(SDL_MOUSEMOTION, 490, 135);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Ten window pixels are twenty screen pixels.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 20);
    Mouse(SDL_MOUSEBUTTONUP, 490, 135);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Both events arrive before the first frame. The release has to wait for the second, or the game
// would never see the touch begin.
TEST_F(DesktopInputTest, AClickBetweenTwoFramesStillBeginsThenEnds) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    Mouse(SDL_MOUSEBUTTONUP, 100, 100);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(DesktopInputTest, WindowPointsThroughTheLetterboxBars) {
    // A 2560 x 1080 window: the screen sits between bars of 320 pixels.
    input.SetView(Letterbox::Fit(Vector2(1920, 1080), Vector2(2560, 1080)), Vector2(1920, 1080));
    // The height fits at scale 1, so the picture is 1920 wide and (2560 - 1920) / 2 = 320 is its
    // left edge. Window y 1080 is the bottom edge, which makes this point the screen's origin.
    const Vector2 p = input.WindowToScreen(Vector2(320, 1080));
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 0);
}

}  // namespace
