/*
 * Runs the game inside an SDL window and falls back to headless when none can be had. Open starts
 * SDL, the window, the renderer and the sound in that order, and Close takes them down again. Run
 * then repeats PumpEvents and Frame: the first turns SDL events into input and notices for the
 * runtime, the second steps the runtime, collects what its cameras draw, passes on the sound and
 * shows the picture. PumpEvents leaves closed_ and minimised_ behind, and Run reads them to stop
 * or to idle.
 */
#include "engine/desktop/DesktopWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"

namespace eng {

DesktopWindow::~DesktopWindow() { Close(); }

bool DesktopWindow::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

bool DesktopWindow::Open(const Options& options) {
    // An open window is kept as it is, and the new options are ignored.
    if (window_) return true;
    if (!DisplayAvailable()) {
        Log::Info("No display: running headless");
        return false;
    }
    // SDL reads this hint when a renderer is created, so it has to be set before that.
    if (options.softwareRenderer) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info(std::string("No display (") + SDL_GetError() + "): running headless");
        return false;
    }
    // Set as soon as the subsystems are up, so that Close shuts them down on each failure below.
    videoStarted_ = true;
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) {
        Log::Info(std::string("No window (") + SDL_GetError() + "): running headless");
        Close();
        return false;
    }
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, options.softwareRenderer ? SDL_RENDERER_SOFTWARE : 0);
    // Second try with the software renderer, for machines where the preferred driver cannot start.
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    renderer_ = std::make_unique<DesktopRenderer>();
    // The canvas size at this moment becomes the logical size, and later window resizes do not
    // change it.
    if (!sdlRenderer_ || !renderer_->Init(sdlRenderer_, Canvas::screenSize())) {
        Log::Info(std::string("No renderer (") + SDL_GetError() + "): running headless");
        Close();
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    input_.OpenControllers();
    if (options.audio) audio_.Open(options.audioPaused);
    UpdateView();
    return true;
}

// Also the clean-up for a half-finished Open, so each handle is tested and then nulled; a second
// call finds nothing left to destroy.
void DesktopWindow::Close() {
    audio_.Close();
    renderer_.reset();  // its textures go before the renderer that made them
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    sdlRenderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) {
        IMG_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
        videoStarted_ = false;
    }
}

Vector2 DesktopWindow::logicalSize() const { return renderer_ ? renderer_->logicalSize() : Canvas::screenSize(); }

// Measures in window coordinates, the units of SDL's mouse events, whereas Present measures in
// output pixels.
void DesktopWindow::UpdateView() {
    if (!window_) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    input_.SetView(Letterbox::Fit(logicalSize(), Vector2(static_cast<float>(w), static_cast<float>(h))), logicalSize());
}

// Needs an open window. Flips y, because the screen counts from the bottom and the window from the
// top. With screen and logical size both 1280x720 and an unscaled box starting at (0, 40), the
// point (100, 20) becomes (100, 740).
Vector2 DesktopWindow::ScreenToWindow(Vector2 p) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Vector2 l = logicalSize();
    const Rect box = Letterbox::Fit(l, Vector2(static_cast<float>(w), static_cast<float>(h)));
    const Vector2 s = Canvas::screenSize();
    const float lx = p.x * l.x / s.x, ly = (s.y - p.y) * l.y / s.y;
    return Vector2(box.x + lx * box.width / l.x, box.y + ly * box.height / l.y);
}

bool DesktopWindow::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            // closed_ is not cleared here, so later calls return false too. The rest of the queue
            // is still handled.
            closed_ = true;
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            Runtime* rt = Runtime::TryCurrent();
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (rt) rt->SendApplicationFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (rt) rt->SendApplicationFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // The game hears of a pause only when the state changes, so repeated events
                    // send one notice. The flag and the audio follow even without a runtime.
                    if (!minimised_ && rt) rt->SendApplicationPause(true);
                    minimised_ = true;
                    audio_.SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                // A minimised window can come back either way. The flag keeps maximising a normal
                // window from sending a resume that had no pause.
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (minimised_ && rt) rt->SendApplicationPause(false);
                    minimised_ = false;
                    audio_.SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateView();
                    break;
                default:
                    break;
            }
            continue;
        }
        input_.Handle(e);
    }
    return !closed_;
}

void DesktopWindow::Frame(Runtime& runtime, float deltaSeconds) {
    // Comes before the step, so the game's update sees this frame's input state.
    input_.BeginFrame();
    // Each camera's world is taken in its turn of the render step, between its pre- and
    // post-render notices, so what a listener hides from one camera stays hidden from it.
    const DrawListBuilder builder(logicalSize());
    DrawListBuilder::Frame frame;
    bool first = true;
    RenderSystem& render = runtime.System<RenderSystem>();
    render.draw = [&](Camera& camera) { builder.AddCamera(camera, frame, first); };
    if (deltaSeconds < 0.0f) {
        runtime.StepRealTime();
    } else {
        runtime.Step(deltaSeconds);
    }
    // The callback refers to locals of this method, so it must not outlive the call.
    render.draw = nullptr;
    // Added after the cameras have filled the list, as commands are drawn in list order.
    builder.AddInterface(frame.commands);
    if (AudioSystem* mixer = runtime.TrySystem<AudioSystem>(); mixer && audio_.isOpen()) audio_.Submit(*mixer);
    if (!window_ || !renderer_) return;
    renderer_->Draw(frame);
    renderer_->Present(window_);
}

// Shows the current state without advancing the game, its input or its sound.
void DesktopWindow::Draw() {
    if (!window_) return;
    renderer_->Draw(DrawListBuilder(logicalSize()).Build());
    renderer_->Present(window_);
}

int DesktopWindow::Run(Runtime& runtime, const RunOptions& options) {
    // A counted run steps fixed frames, so a screenshot shows the same moment every time.
    const bool counted = options.frames >= 0;
    // A target rate of zero or less means no preference here and becomes 60.
    const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
    int ran = 0;
    while (!runtime.hasShutDown() && !runtime.quitRequested() && (!counted || ran < options.frames)) {
        const Uint64 start = SDL_GetTicks64();
        if (!PumpEvents()) break;
        if (minimised_ && !counted) {
            // Sleeps until an event arrives or 100 ms pass. The null argument leaves the event
            // queued for PumpEvents. No frame is stepped meanwhile; counted runs skip this and
            // keep going.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        Frame(runtime, counted ? 1.0f / 60.0f : -1.0f);
        ++ran;
        if (!counted) {
            const Uint64 spent = SDL_GetTicks64() - start;
            // Whole milliseconds: at 60 fps the budget is 16, so a frame that took 5 waits 11
            // more.
            const Uint64 budget = 1000u / static_cast<Uint64>(fps);
            if (spent < budget) SDL_Delay(static_cast<Uint32>(budget - spent));
        }
    }
    if (!options.screenshot.empty()) {
        // A requested screenshot that cannot be saved is the one case with a non-zero exit status.
        if (!SaveScreenshot(options.screenshot)) return 1;
        Log::Info("Screenshot saved: " + options.screenshot);
    }
    return 0;
}

}  // namespace eng
