/*
 * Keeps the display size and sleep timeout in one shared state object, built with its defaults on
 * first use, which the getters and setters read and write directly.
 */
#include "engine/platform/Screen.h"

#include <string>

#include "engine/core/Log.h"

namespace eng {
namespace {
struct ScreenState {
    int width = 1920;
    int height = 1080;
    int sleepTimeout = SleepTimeout::SystemSetting;
};
ScreenState& State() {
    static ScreenState state;
    return state;
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }

void Screen::SetResolution(int widthPixels, int heightPixels) {
    // Both sides are checked before either is stored, so 800 x 0 changes neither width nor height.
    if (widthPixels < 1 || heightPixels < 1) {
        Log::Warning("Screen: " + std::to_string(widthPixels) + " x " + std::to_string(heightPixels) +
                     " is not a screen size; the size stays " + std::to_string(width()) + " x " +
                     std::to_string(height()));
        return;
    }
    State().width = widthPixels;
    State().height = heightPixels;
}

int Screen::sleepTimeout() { return State().sleepTimeout; }
void Screen::SetSleepTimeout(int value) { State().sleepTimeout = value; }

// The member initialisers of ScreenState are what define the defaults restored here.
void Screen::Reset() { State() = ScreenState{}; }

}  // namespace eng
