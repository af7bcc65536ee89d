/*
 * Tests Input by driving it through Input::Script, which stands in for real devices. Scripted
 * changes are collected and become visible when Step runs a frame, because Input answers from a
 * snapshot taken at the start of that frame. Most tests therefore script something, call Step and
 * then query. They cover held, down and up states, axes, touches, the mouse and the developer
 * keys, which also depend on Settings.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Settings.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

class Inputs : public eng::testing::RuntimeFixture {
protected:
    // The developer key test changes Settings, so they are put back before the next test.
    ~Inputs() override { Settings::Reset(); }
};

// Wraps one kind of input as five functions, so that buttons, keys and mouse buttons go through
// exactly the same sequence of frames.
struct Query {
    const char* what;
    std::function<void()> press;
    std::function<void()> release;
    std::function<bool()> held;
    std::function<bool()> down;
    std::function<bool()> up;
};

TEST_F(Inputs, HeldPressedAndReleasedAcrossFourFrames) {
    const Query queries[] = {
        {"button", [] { Input::Script::PressButton("Fire1"); }, [] { Input::Script::ReleaseButton("Fire1"); },
         [] { return Input::GetButton("Fire1"); }, [] { return Input::GetButtonDown("Fire1"); },
         [] { return Input::GetButtonUp("Fire1"); }},
        {"key", [] { Input::Script::PressKey(KeyCode::Escape); }, [] { Input::Script::ReleaseKey(KeyCode::Escape); },
         [] { return Input::GetKey(KeyCode::Escape); }, [] { return Input::GetKeyDown(KeyCode::Escape); },
         [] { return Input::GetKeyUp(KeyCode::Escape); }},
        {"mouse", [] { Input::Script::PressMouseButton(0); }, [] { Input::Script::ReleaseMouseButton(0); },
         [] { return Input::GetMouseButton(0); }, [] { return Input::GetMouseButtonDown(0); },
         [] { return Input::GetMouseButtonUp(0); }},
    };
    struct Frame {
        int action;  // 1 press, -1 release, 0 nothing, before the frame
        bool held, down, up;
    };
    // Held from the press frame on, false in the release frame; down and up for one frame.
    const Frame frames[] = {{1, true, true, false}, {0, true, false, false}, {-1, false, false, true},
                            {0, false, false, false}};
    // The kinds share one fixture without a reset in between. That works because each sequence
    // ends released and quiet.
    for (const Query& q : queries) {
        int n = 1;
        for (const Frame& f : frames) {
            if (f.action > 0) q.press();
            if (f.action < 0) q.release();
            // The action is scripted before the frame, so the queries below see its effect in this
            // very frame.
            Step();
            EXPECT_EQ(q.held(), f.held) << q.what << " frame " << n;
            EXPECT_EQ(q.down(), f.down) << q.what << " frame " << n;
            EXPECT_EQ(q.up(), f.up) << q.what << " frame " << n;
            ++n;
        }
    }
}

TEST_F(Inputs, ChangesShowOnlyFromTheNextFrame) {
    Step();
    Input::Script::PressButton("Dash");
    Input::Script::SetAxis("Horizontal", 0.5f);
    // The press is already scripted, but the current snapshot is older, so queries within one
    // frame stay consistent.
    EXPECT_FALSE(Input::GetButton("Dash"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    Step();
    EXPECT_TRUE(Input::GetButtonDown("Dash"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
    // A press and release between two frames is never seen.
    Input::Script::PressKey(KeyCode::R);
    // Both calls come before the next snapshot, which then looks the same as the last one. Down
    // and up come from comparing frames, so a scripted tap needs a Step between press and release.
    Input::Script::ReleaseKey(KeyCode::R);
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::R));
    EXPECT_FALSE(Input::GetKey(KeyCode::R));
    // Other buttons are independent.
    EXPECT_FALSE(Input::GetButton("Fire1"));
    // Held since its press two frames ago: a script press lasts until it is released.
    EXPECT_TRUE(Input::GetButton("Dash"));
}

TEST_F(Inputs, AxesAreClampedAndUnknownOnesRest) {
    struct Case {
        float set;
        float read;
    };
    // Values beyond -1 to 1 are cut to the limit: 1.7 reads as 1, -3 as -1 and infinity as 1. NaN
    // reads as 0; it compares false with everything, so a plain min and max clamp would not
    // reliably catch it.
    const Case cases[] = {{0.25f, 0.25f}, {1.7f, 1.0f}, {-3.0f, -1.0f}, {-1.0f, -1.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                          {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const Case& c : cases) {
        Input::Script::SetAxis("Vertical", c.set);
        Step();
        EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), c.read) << c.set;
        // Both queries give the full value after a single frame, so a scripted axis is not
        // smoothed.
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), c.read) << c.set;
    }
    EXPECT_FLOAT_EQ(Input::GetAxis("Nonexistent"), 0.0f);
}

TEST_F(Inputs, DeveloperKeysAnswerOnlyWhenTheSettingsAllowThem) {
    Settings::SetDeveloperKeys(false);
    Input::Script::PressKey(KeyCode::S);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::S));  // plain queries always answer
    EXPECT_FALSE(Input::GetDeveloperKeyDown(KeyCode::S));
    EXPECT_FALSE(Input::GetDeveloperKey(KeyCode::S));
    // No Step follows: the setting is checked at the time of the query, so the press in the
    // current snapshot is answered at once.
    Settings::SetDeveloperKeys(true);
    EXPECT_TRUE(Input::GetDeveloperKeyDown(KeyCode::S));
    EXPECT_TRUE(Input::GetDeveloperKey(KeyCode::S));
    Input::Script::ReleaseKey(KeyCode::S);
    Step();
    EXPECT_TRUE(Input::GetDeveloperKeyUp(KeyCode::S));
    EXPECT_FALSE(Input::GetDeveloperKey(KeyCode::S));
    // Switching the setting off hides the release too, though it still belongs to the current
    // frame.
    Settings::SetDeveloperKeys(false);
    EXPECT_FALSE(Input::GetDeveloperKeyUp(KeyCode::S));
}

TEST_F(Inputs, KeysAreIndependentAndAnyKeyTellsSomethingIsDown) {
    const KeyCode keys[] = {KeyCode::A, KeyCode::Z, KeyCode::Alpha0, KeyCode::Alpha9, KeyCode::Space,
                            KeyCode::Return, KeyCode::UpArrow, KeyCode::LeftArrow, KeyCode::F1, KeyCode::F12};
    for (KeyCode k : keys) {
        Input::Script::PressKey(k);
        Step();
        EXPECT_TRUE(Input::anyKeyDown());
        // Exactly one key is held at a time, so two key codes that shared a slot would show up as
        // a second key being down.
        for (KeyCode other : keys) EXPECT_EQ(Input::GetKey(other), other == k) << static_cast<int>(other);
        Input::Script::ReleaseKey(k);
        Step();
        EXPECT_FALSE(Input::anyKey());
        EXPECT_FALSE(Input::anyKeyDown());
    }
    // KeyCode::None is no key, so pressing it must not make anyKey true.
    Input::Script::PressKey(KeyCode::None);
    Step();
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(Inputs, TouchesAndTheStickPhaseComeAsScripted) {
    EXPECT_EQ(Input::touchCount(), 0);
    // Without a stick touch the phase is empty, which is different from any TouchPhase value.
    EXPECT_FALSE(Input::stickTouchPhase().has_value());
    Touch a;
    a.fingerId = 0;
    a.position = Vector2(100, 200);
    a.phase = TouchPhase::Began;
    Touch b;
    b.fingerId = 3;
    b.position = Vector2(640, 360);
    b.deltaPosition = Vector2(5, -2);
    b.phase = TouchPhase::Moved;
    Input::Script::SetTouches({a, b});
    Input::Script::SetStickTouchPhase(TouchPhase::Stationary);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    // Touches are addressed by their place in the list, not by finger: index 1 gives the touch
    // with fingerId 3.
    const Touch t = Input::GetTouch(1);
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.position, Vector2(640, 360));
    EXPECT_EQ(t.deltaPosition, Vector2(5, -2));
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(Input::stickTouchPhase(), TouchPhase::Stationary);

    // Two touches allow indexes 0 and 1. Index 2 logs an error and returns a touch that matches no
    // real finger: id -1, phase Canceled.
    const Touch bad = Input::GetTouch(2);
    EXPECT_EQ(bad.fingerId, -1);
    EXPECT_EQ(bad.phase, TouchPhase::Canceled);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Input.GetTouch: index 2 is out of range (2 touches)"));

    Input::Script::ClearTouches();
    Input::Script::SetStickTouchPhase(std::nullopt);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::stickTouchPhase().has_value());
}

TEST_F(Inputs, MousePositionMovementAndWheel) {
    // Gives the next frame a known starting point, since movement is the difference between two
    // snapshots.
    Input::Script::SetMousePosition(Vector2(100, 50));
    Step();
    Input::Script::SetMousePosition(Vector2(130, 40));
    Input::Script::Scroll(Vector2(0, 1));
    // Scrolls within one frame add up: 1 + 2 = 3. The position set above replaces the old one
    // instead.
    Input::Script::Scroll(Vector2(0, 2));
    Step();
    EXPECT_EQ(Input::mousePosition(), Vector3(130, 40, 0));
    // From (100, 50) to (130, 40) is a movement of 30 and -10, and the axes report a tenth of it:
    // 3 and -1. Mouse axes are not held within -1 to 1 as scripted ones are. The wheel uses the
    // same factor: 3 gives 0.3.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), -1.0f);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse ScrollWheel"), 0.3f);
    Step();  // still: no movement, the wheel delta is spent
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
    // A button number that was never pressed is simply not held.
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(Inputs, ReleaseAllLetsGoOfEverything) {
    Input::Script::PressButton("Fire1");
    Input::Script::PressKey(KeyCode::Space);
    Input::Script::SetAxis("Horizontal", -1.0f);
    Input::Script::PressMouseButton(1);
    // This frame has to record everything as held first. Without it there would be no held state
    // to leave, and no up event after ReleaseAll.
    Step();
    Input::Script::ReleaseAll();
    Step();
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(Inputs, TheSnapshotIsTakenBeforeAnythingElseInTheFrame) {
    // A negative order puts the input system ahead of components at order 0, so their updates see
    // the new snapshot.
    EXPECT_LT(InputSystem::kOrder, 0);
    // A behaviour sees this frame's presses in its Update.
    struct Reader : Behaviour {
        bool sawDown = false;
        // Down is true for one frame only, so the result is kept once seen.
        void Update() override { sawDown = sawDown || Input::GetButtonDown("Fire1"); }
    };
    auto* r = MakeObject("Reader")->AddComponent<Reader>();
    // Runs one frame without a press first, so the reader is already in place when the button goes
    // down.
    Step();
    Input::Script::PressButton("Fire1");
    Step();
    EXPECT_TRUE(r->sawDown);
}

}  // namespace
