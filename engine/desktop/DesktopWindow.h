#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/desktop/AudioDevice.h"
#include "engine/desktop/DesktopInput.h"
#include "engine/desktop/DesktopRenderer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

class Runtime;

// The game in a resizable window: SDL's events go to the input, each frame is drawn at a
// fixed logical size (the UI's screen) letterboxed into the window, the mixer's voices go
// to the audio device. Focus and minimising reach the game as focus and pause notices.
class DesktopWindow {
public:
    struct Options {
        std::string title = "Knight";
        int width = 1280;
        int height = 720;
        bool hidden = false;
        bool audio = true;
        bool audioPaused = false;  // open the device but leave it stopped (tests)
        bool softwareRenderer = false;
    };
    struct RunOptions {
        int frames = -1;         // < 0: until the window is closed
        std::string screenshot;  // saved after the last frame, when given
    };

    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // True when a display can be asked for (an X11 or Wayland session).
    static bool DisplayAvailable();

    // False, with one line saying why, when no window can be had.
    bool Open(const Options& options);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // Handles the waiting events; false once the window was closed.
    bool PumpEvents();
    // One frame of the current runtime: input, step, sound, drawing.
    void Frame(Runtime& runtime, float deltaSeconds);
    // Draws what the scenes hold now and shows it.
    void Draw();

    // The loop of the game's executable; returns the exit status.
    int Run(Runtime& runtime, const RunOptions& options);

    bool SaveScreenshot(const std::string& path) { return renderer_ && renderer_->SavePng(path); }
    // The last drawn frame at logical size (0xAARRGGBB, rows from the top).
    std::vector<uint32_t> ReadPixels() { return renderer_ ? renderer_->ReadPixels() : std::vector<uint32_t>{}; }
    Vector2 logicalSize() const;
    // A point of the UI's screen (pixels from the bottom left) in window coordinates.
    Vector2 ScreenToWindow(Vector2 screenPoint) const;

    DesktopInput& input() { return input_; }
    AudioDevice& audio() { return audio_; }
    SDL_Window* window() const { return window_; }

private:
    void UpdateView();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<DesktopRenderer> renderer_;
    DesktopInput input_;
    AudioDevice audio_;
    bool minimised_ = false;
    bool closed_ = false;
    bool videoStarted_ = false;
};

}  // namespace eng
