#pragma once

namespace eng {

// Values for Screen::sleepTimeout.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// The main display. Cameras take their pixel size from it when made, and screen-space
// canvases cover it. Headless it is 1920 x 1080 until set; the window sets its real size.
class Screen {
public:
    static int width();
    static int height();
    // Sizes below 1 are refused with a warning.
    static void SetResolution(int widthPixels, int heightPixels);

    // NeverSleep, SystemSetting or seconds. Stored only: there is no display to keep awake headless.
    static int sleepTimeout();
    static void SetSleepTimeout(int value);

    static void Reset();  // 1920 x 1080, SystemSetting
};

}  // namespace eng
