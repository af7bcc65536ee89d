/*
 * Translates SDL events into the engine's input state. Handle passes keys, buttons, mouse and UI
 * pointer presses on as they arrive, and also records held directions, pad state and touch flags.
 * BeginFrame turns that record into stick axes and touch phases, so a frame's events should go
 * through Handle before it. Keyboard and pad meet in Button, which counts holders per name, and
 * pointer positions go through Mouse, which relies on the view given to SetView.
 */
#include "engine/desktop/DesktopInput.h"

#include <SDL.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/desktop/DesktopBindings.h"
#include "engine/platform/InputSource.h"
#include "engine/render/Letterbox.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace eng {
namespace {

using B = DesktopBindings;

// Keys that press joystick buttons.
std::string_view KeyButton(SDL_Keycode k) {
    // Unbound keys give an empty name, which Button ignores, so Handle can pass any key through
    // unchecked.
    switch (k) {
        case SDLK_j: case SDLK_z: return B::kAttack;
        case SDLK_k: case SDLK_x: case SDLK_LSHIFT: return B::kDash;
        case SDLK_u: return B::kSkill1;
        case SDLK_i: return B::kSkill2;
        case SDLK_l: case SDLK_c: return B::kUltimate;
        case SDLK_t: return B::kTame;
        default: return {};
    }
}

std::string_view PadButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return B::kAttack;
        case SDL_CONTROLLER_BUTTON_B: return B::kDash;
        case SDL_CONTROLLER_BUTTON_X: return B::kSkill1;
        case SDL_CONTROLLER_BUTTON_Y: return B::kSkill2;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return B::kUltimate;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return B::kTame;
        default: return {};
    }
}

// SDL numbers the middle button before the right one, while the indexes used here put right at 1
// and middle at 2. Extra buttons give -1 and are dropped by Handle.
int MouseIndex(Uint8 b) {
    if (b == SDL_BUTTON_LEFT) return 0;
    if (b == SDL_BUTTON_RIGHT) return 1;
    if (b == SDL_BUTTON_MIDDLE) return 2;
    return -1;
}

float StickValue(Sint16 raw) {
    // The raw range reaches -32768, which would come out slightly below -1 without the clamp.
    const float v = Mathf::Clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    // A raw 6000 is about 0.18 and becomes 0; 8000 is about 0.24 and passes unchanged. Values are
    // not rescaled, so the output jumps from 0 to at least 0.2. The exact 0 matters to BeginFrame,
    // which treats any other value as a push.
    return Mathf::Abs(v) < B::kStickDeadZone ? 0.0f : v;
}

}  // namespace

DesktopInput::~DesktopInput() {
    if (pad_) SDL_GameControllerClose(pad_);
}

void DesktopInput::OpenControllers() {
    // Stops at the first controller that opens; one that fails to open is passed over.
    for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i) {
        if (!SDL_IsGameController(i)) continue;
        pad_ = SDL_GameControllerOpen(i);
        // The instance id is kept because removal events name a controller by it, not by the index
        // used to open it.
        if (pad_) padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
    }
    if (pad_) {
        Log::Info(std::string("Game controller: ") + (SDL_GameControllerName(pad_) ? SDL_GameControllerName(pad_) : "unnamed"));
    } else {
        Log::Info("No game controller: the keyboard and mouse play");
    }
}

KeyCode DesktopInput::ToKeyCode(int k) {
    // The cast relies on KeyCode giving letters and digits the same numbers as SDL.
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) return static_cast<KeyCode>(k);
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_LALT: return KeyCode::LeftAlt;
        default: break;
    }
    // Relies on F1 to F12 being consecutive in both enums: F5 is F1 plus 4.
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    return KeyCode::None;
}

// Goes from window to logical to UI pixels, then flips y because the UI counts from the bottom.
// With a logical size of 1920x1080 and a screen of 960x540, logical (960, 270) becomes (480, 540 -
// 135) = (480, 405). Neither side of logical_ may be zero.
Vector2 DesktopInput::WindowToScreen(Vector2 p) const {
    const Vector2 l = Letterbox::WindowToLogical(box_, logical_, p);
    const Vector2 s = Canvas::screenSize();
    return Vector2(l.x * s.x / logical_.x, s.y - l.y * s.y / logical_.y);
}

// Sends a press when the first holder arrives and a release when the last one leaves. With J and Z
// both down the attack count is 2; letting go of J leaves 1 and sends nothing, and letting go of Z
// sends the release.
void DesktopInput::Button(std::string_view name, bool down) {
    if (name.empty()) return;
    // The second names match neither test, so this recursion goes one level deep. They keep their
    // own counts.
    if (name == B::kAttack) Button(B::kAbilityAttack, down);
    if (name == B::kSkill1) Button(B::kAbilitySkill, down);
    auto it = buttons_.find(name);
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), 0).first;
    const int before = it->second;
    // A release whose press was not seen stops at 0; a negative count would swallow the next
    // press.
    it->second = Mathf::Max(0, it->second + (down ? 1 : -1));
    if (before == 0 && it->second > 0) InputSource::PressButton(name);
    if (before > 0 && it->second == 0) InputSource::ReleaseButton(name);
}

// Stores the point in UI pixels for the touch as well. touchMoved_ stays set until BeginFrame
// reads it, so a movement that returns to its start within one frame still counts.
void DesktopInput::Mouse(Vector2 windowPoint) {
    const Vector2 p = WindowToScreen(windowPoint);
    InputSource::SetMousePosition(p);
    if (EventSystem* es = EventSystem::current()) es->SetPointerPosition(-1, p);
    if (touching_ && (p.x != touchPos_.x || p.y != touchPos_.y)) touchMoved_ = true;
    touchPos_ = p;
}

void DesktopInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat sends more key downs without matching ups, which would push the counts
            // up and leave the direction or button held after release.
            if (e.key.repeat) break;
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Keycode k = e.key.keysym.sym;
            const KeyCode code = ToKeyCode(k);
            if (code != KeyCode::None) down ? InputSource::PressKey(code) : InputSource::ReleaseKey(code);
            const int d = down ? 1 : -1;
            // Counts instead of flags, because an arrow and a letter share each direction:
            // releasing A while the left arrow is down keeps moving left.
            if (k == SDLK_LEFT || k == SDLK_a) left_ = Mathf::Max(0, left_ + d);
            if (k == SDLK_RIGHT || k == SDLK_d) right_ = Mathf::Max(0, right_ + d);
            if (k == SDLK_UP || k == SDLK_w) up_ = Mathf::Max(0, up_ + d);
            if (k == SDLK_DOWN || k == SDLK_s) down_ = Mathf::Max(0, down_ + d);
            Button(KeyButton(k), down);
            // Enter confirms the selected UI element.
            if (down && code == KeyCode::Return) {
                if (EventSystem* es = EventSystem::current()) es->Submit();
            }
            break;
        }
        case SDL_MOUSEMOTION:
            Mouse(Vector2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Moves the pointer first, so the press or release below lands where the click
            // happened even if no motion event came before it.
            Mouse(Vector2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            const int index = MouseIndex(e.button.button);
            if (index < 0) break;
            down ? InputSource::PressMouseButton(index) : InputSource::ReleaseMouseButton(index);
            // Right and middle clicks stop here; the UI pointer and the touch follow the left
            // button alone.
            if (index != 0) break;
            if (EventSystem* es = EventSystem::current()) down ? es->PointerDown(touchPos_) : es->PointerUp(touchPos_);
            if (down) {
                touching_ = true;
                touchBegan_ = true;
                // Starts the touch's delta at the press point; otherwise the first frame would
                // report the distance from an older position.
                touchLast_ = touchPos_;
            } else if (touching_) {
                // Guarded by touching_, so a release without a seen press does not produce an
                // ended touch.
                touching_ = false;
                touchEnded_ = true;
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            InputSource::Scroll(Vector2(e.wheel.preciseX, e.wheel.preciseY));
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (!pad_) {
                // For an added controller, which is a device index, as SDL_GameControllerOpen
                // expects; for a removed one it is the instance id compared with padId_. A second
                // controller is ignored while one is open.
                pad_ = SDL_GameControllerOpen(e.cdevice.which);
                if (pad_) padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (pad_ && e.cdevice.which == padId_) {
                SDL_GameControllerClose(pad_);
                pad_ = nullptr;
                padId_ = -1;
                // No more axis events will come from this pad, so its last tilt would otherwise
                // keep steering.
                padStick_ = Vector2(0.0f, 0.0f);
                Log::Info("Game controller removed: the keyboard and mouse play");
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) padStick_.x = StickValue(e.caxis.value);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) padStick_.y = -StickValue(e.caxis.value);  // SDL's y points down
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            const Uint8 b = e.cbutton.button;
            if (b == SDL_CONTROLLER_BUTTON_BACK) down ? InputSource::PressKey(KeyCode::Escape) : InputSource::ReleaseKey(KeyCode::Escape);
            if (b == SDL_CONTROLLER_BUTTON_START && down) {
                if (EventSystem* es = EventSystem::current()) es->Submit();
            }
            // Plain flags are enough here, since one pad button stands for each direction.
            if (b == SDL_CONTROLLER_BUTTON_DPAD_LEFT) padLeft_ = down;
            if (b == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) padRight_ = down;
            if (b == SDL_CONTROLLER_BUTTON_DPAD_UP) padUp_ = down;
            if (b == SDL_CONTROLLER_BUTTON_DPAD_DOWN) padDown_ = down;
            Button(PadButton(b), down);
            break;
        }
        default:
            break;
    }
}

void DesktopInput::BeginFrame() {
    // The stick: keys, d-pad and left stick added up.
    float h = static_cast<float>((right_ > 0 || padRight_ ? 1 : 0) - (left_ > 0 || padLeft_ ? 1 : 0)) + padStick_.x;
    float v = static_cast<float>((up_ > 0 || padUp_ ? 1 : 0) - (down_ > 0 || padDown_ ? 1 : 0)) + padStick_.y;
    // Sources can add up past the range: a right key plus a stick at 0.5 gives 1.5, cut to 1.
    // Opposite keys cancel to exactly 0 and count as no push.
    h = Mathf::Clamp(h, -1.0f, 1.0f);
    v = Mathf::Clamp(v, -1.0f, 1.0f);
    InputSource::SetAxis(B::kHorizontal, h);
    InputSource::SetAxis(B::kVertical, v);
    // lastStick_ holds the previous frame's value if it was a push and is empty otherwise. Frames
    // with h at 0, 1, 1, 0, 0 therefore give no phase, Began, Stationary, Ended and no phase
    // again.
    const bool pushed = h != 0.0f || v != 0.0f;
    const Vector2 stick(h, v);
    // Like a finger on the on-screen stick: it begins, moves or rests, and ends on release.
    if (pushed && !lastStick_) {
        InputSource::SetStickTouchPhase(TouchPhase::Began);
    } else if (pushed) {
        const bool moved = lastStick_->x != stick.x || lastStick_->y != stick.y;
        InputSource::SetStickTouchPhase(moved ? TouchPhase::Moved : TouchPhase::Stationary);
    } else if (lastStick_) {
        InputSource::SetStickTouchPhase(TouchPhase::Ended);
    } else {
        InputSource::SetStickTouchPhase(std::nullopt);
    }
    lastStick_ = pushed ? std::optional<Vector2>(stick) : std::nullopt;

    // The left mouse button as finger 0.
    if (touchBegan_ || touching_ || touchEnded_) {
        Touch t;
        t.fingerId = 0;
        t.position = touchPos_;
        // The movement since the last frame, however many motion events it took.
        t.deltaPosition = touchPos_ - touchLast_;
        // Began is tested first, so a quick click is not reported as ended before it has begun.
        t.phase = touchBegan_ ? TouchPhase::Began
                  : touchEnded_ ? TouchPhase::Ended
                  : touchMoved_ ? TouchPhase::Moved
                                : TouchPhase::Stationary;
        InputSource::SetTouches({t});
        touchLast_ = touchPos_;
        // A press and release between two frames still shows as a began touch first.
        if (touchBegan_ && touchEnded_ && !touching_) {
            // touchEnded_ stays set, so the next frame reports Ended and the one after that clears
            // the touches.
            touchBegan_ = false;
        } else {
            // A release followed by a new press within one frame also comes here, because
            // touching_ is true again. Began is reported and the old end is dropped; kept, it
            // would end the new touch while the button is still down.
            touchBegan_ = false;
            touchEnded_ = false;
        }
        // Cleared each frame, so a finger held still turns from Moved to Stationary.
        touchMoved_ = false;
    } else {
        InputSource::ClearTouches();
    }
}

}  // namespace eng
