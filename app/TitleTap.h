#pragma once

// A headless run's player: once the title screen accepts a tap (files ready, input delay
// over), taps the middle of the screen once, as a finger would.
class TitleTap {
public:
    // After each frame. True on the frame the tap was made.
    bool AfterFrame();
    bool tapped() const { return _tapped; }

private:
    bool _tapped = false;
};
