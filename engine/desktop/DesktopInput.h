#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/platform/KeyCode.h"

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace eng {

// Turns SDL's keyboard, mouse and game controller events into the engine's input: the
// joystick's axes and buttons (DesktopBindings), keys (Escape and the pad's back button are
// the back key), the mouse and a touch for the left button, and pointer presses for the UI's
// event system. Window pixels map through the letterbox to the UI's screen pixels.
class DesktopInput {
public:
    DesktopInput() = default;
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // Opens the first game controller, or says in one line that the keyboard is the controller.
    void OpenControllers();
    // Where the logical screen sits in the window (window pixels).
    void SetView(const Rect& box, Vector2 logicalSize) {
        box_ = box;
        logical_ = logicalSize;
    }
    // A window point in the UI's screen pixels (from the bottom left).
    Vector2 WindowToScreen(Vector2 windowPoint) const;

    void Handle(const SDL_Event& e);
    // Before each frame: the stick's axes and touch phase, the mouse touch's phase.
    void BeginFrame();

    static KeyCode ToKeyCode(int sdlKey);

private:
    void Button(std::string_view name, bool down);
    void Mouse(Vector2 windowPoint);

    SDL_GameController* pad_ = nullptr;
    int padId_ = -1;
    Rect box_;
    Vector2 logical_{1920.0f, 1080.0f};

    // Keys held per direction and per button (two keys may share one).
    int left_ = 0, right_ = 0, up_ = 0, down_ = 0;
    std::map<std::string, int, std::less<>> buttons_;
    Vector2 padStick_;
    bool padLeft_ = false, padRight_ = false, padUp_ = false, padDown_ = false;
    std::optional<Vector2> lastStick_;

    // The left mouse button as a finger.
    bool touching_ = false;
    bool touchBegan_ = false;
    bool touchEnded_ = false;
    bool touchMoved_ = false;
    Vector2 touchPos_;
    Vector2 touchLast_;
};

}  // namespace eng
