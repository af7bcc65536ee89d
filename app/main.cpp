// The game's executable: loads the start scene, then runs it in a window when there is a
// display (until closed, or N frames), or headless for a number of frames.
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/TitleTap.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/ContentValidator.h"
#include "game/core/DataManager.h"
#include "game/stages/ArenaAutoplay.h"
#include "game/stages/StageAutoplay.h"
#if KNIGHT_DESKTOP
#include "engine/desktop/DesktopWindow.h"
#endif

namespace {
struct Args {
    // -1 means no --frames was given, and each mode then picks its own length: 400 for the stage,
    // 1200 for the arena, 60 for a window that takes a screenshot, 120 headless. ParseCount
    // refuses negative numbers, so the command line cannot produce it.
    int frames = -1;
    eng::Application::Options app;
    std::string scene = "Title Screen";
    bool developerKeys = false;
    bool headless = false;
    std::string screenshot;  // saved after the last frame (window only)
    bool help = false;
    bool autoplay = false;  // the stage run of "Scene 03", or the scripted knight in the test arena
    bool validate = false;  // check every name the content uses, print each fault, exit
};

// The text must be used up to its end, so "12x" is refused because strtol stops at the x. A number
// too large for long comes back as LONG_MAX, which the cap refuses as well, and the cap itself
// fits an int. On failure out keeps its old value.
bool ParseCount(const char* text, int& out) {
    if (*text == '\0') return false;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || v < 0 || v > 100000000) return false;
    out = static_cast<int>(v);
    return true;
}

constexpr const char* kUsage =
    "usage: knight [--help] [--frames N] [--content DIR] [--data-dir DIR] [--scene NAME] [--developer-keys]\n"
    "              [--headless] [--screenshot FILE.png] [--autoplay] [--validate]\n"
    "  With a display: opens a window (until closed, or N frames); --screenshot saves the last frame.\n"
    "  Headless (--headless or no display): starts at the title screen, taps through it once it\n"
    "  accepts a tap, and prints the scene it ends in after N frames of 1/60 s.\n"
    "  --autoplay: headless. With --scene \"Scene 03\": plays a stage through its opening, the\n"
    "  walk-in, the rounds and the boss to the result (N frames, 400 by default; about 2500\n"
    "  reach the result), printing the rounds, the boss, the result and the times;\n"
    "  exit status 1 if the battle did not start. Otherwise the test arena, where the scripted\n"
    "  knight fights an enemy until it is defeated (N frames at most, 1200 by default),\n"
    "  printing the hits and the outcome; exit status 1 if it still stands.\n"
    "  --validate: checks every scene, template, data asset and table of the content and every\n"
    "  name they use; prints each fault with its file and field; exit status 1 if there is one.\n";

// Returns false so that Parse can print the usage and fail in one return statement; main then
// exits with 2.
bool Usage() {
    std::fputs(kUsage, stderr);
    return false;
}

// Flags without a value are matched first; what is left must be an option followed by its value. A
// repeated option overwrites the earlier one, and --help ends the parse, so nothing after it is
// read or checked.
bool Parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        std::string_view k = argv[i];
        if (k == "--help") {
            a.help = true;
            return true;
        }
        if (k == "--developer-keys" || k == "--headless") {
            (k == "--headless" ? a.headless : a.developerKeys) = true;
            continue;
        }
        if (k == "--autoplay" || k == "--validate") {
            (k == "--autoplay" ? a.autoplay : a.validate) = true;
            continue;
        }
        if (i + 1 >= argc) return Usage();
        // The next argument is taken as the value whatever it looks like: in "--frames --headless"
        // the second word goes to ParseCount, which refuses it.
        const char* v = argv[++i];
        if (*v == '\0') return Usage();  // an empty value is never meant
        if (k == "--frames") {
            if (!ParseCount(v, a.frames)) return Usage();
        } else if (k == "--content") {
            a.app.contentRoot = v;
        } else if (k == "--data-dir") {
            a.app.dataDir = v;
        } else if (k == "--scene") {
            a.scene = v;
        } else if (k == "--screenshot") {
            a.screenshot = v;
        } else {
            return Usage();
        }
    }
    return true;
}
// Runs the game in a window unless asked not to or there is no display; false: run headless.
bool RunInWindow(const Args& a, eng::Runtime& runtime, int& status) {
#if KNIGHT_DESKTOP
    if (a.headless) return false;
    eng::DesktopWindow window;
    if (!window.Open({})) return false;
    // The screenshot is taken after the last frame, so a run without a given length needs an end.
    // Without a screenshot the -1 goes on to the window unchanged.
    const int frames = a.frames < 0 && !a.screenshot.empty() ? 60 : a.frames;
    status = window.Run(runtime, {frames, a.screenshot});
    return true;
#else
    (void)a;
    (void)runtime;
    (void)status;
    return false;
#endif
}
}  // namespace

int main(int argc, char** argv) {
    Args args;
    // A bad command line exits with 2, which tells it apart from the 1 of a failed run.
    if (!Parse(argc, argv, args)) return 2;
    if (args.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // Done before the runtime is created, so a check of the content depends on neither the runtime
    // nor a usable data folder.
    if (args.validate) {
        const std::vector<game::ContentProblem> problems = game::ContentValidator(args.app.contentRoot).Validate();
        for (const game::ContentProblem& p : problems) std::printf("%s\n", p.ToString().c_str());
        std::printf("%zu problem%s in %s\n", problems.size(), problems.size() == 1 ? "" : "s",
                    args.app.contentRoot.string().c_str());
        return problems.empty() ? 0 : 1;
    }
    eng::Runtime runtime;
    eng::Application::Init(args.app);
    if (args.developerKeys) eng::Settings::SetDeveloperKeys(true);
    // A run that could never save is refused before it starts.
    std::error_code ec;
    // With an error_code this overload returns false instead of throwing, so a path that cannot be
    // examined also ends in the message below.
    if (!std::filesystem::is_directory(eng::Application::persistentDataPath(), ec)) {
        std::fprintf(stderr, "knight: the data folder %s is not a folder that can be created or used\n",
                     eng::Application::persistentDataPath().string().c_str());
        return 1;
    }
    if (const std::string problem = game::DataManager::SaveSettingsProblem(); !problem.empty()) {
        std::fprintf(stderr, "knight: games cannot be saved: %s\n", problem.c_str());
        return 1;
    }

    // Subscribed before the branches below load anything, so the start scene is printed too.
    eng::SceneManager::sceneLoaded.Add([](eng::Scene& scene, eng::LoadSceneMode) {
        std::printf("scene loaded: %s (%d root objects)\n", scene.name().c_str(), scene.rootCount());
    });
    int status = 0;
    // The conditions of this chain do work themselves: LoadScene loads the start scene, and
    // RunInWindow plays the whole windowed run and sets status, which is why its branch is empty.
    // The branches after it are reached only with the scene loaded and no window used.
    if (args.autoplay && args.scene == "Scene 03") {
        status = game::StageAutoplay::Run(runtime, args.frames < 0 ? 400 : args.frames, stdout).battleReady ? 0 : 1;
    } else if (args.autoplay) {
        status = game::ArenaAutoplay::Run(runtime, args.frames < 0 ? 1200 : args.frames, stdout).defeated ? 0 : 1;
    } else if (!eng::SceneManager::LoadScene(args.scene)) {
        std::fprintf(stderr, "cannot load the start scene '%s'\n", args.scene.c_str());
        status = 1;
    } else if (RunInWindow(args, runtime, status)) {
    } else if (!args.screenshot.empty()) {
        std::fprintf(stderr, "a screenshot needs a window: no display, or --headless given\n");
        status = 1;
    } else {
        if (args.frames < 0) args.frames = 120;
        const float dt = 1.0f / 60.0f;
        TitleTap tap;
        int ran = 0;
        // The loop also ends when the runtime has shut itself down, so ran may be smaller than the
        // frames asked for.
        for (; ran < args.frames && !runtime.hasShutDown(); ++ran) {
            runtime.Step(dt);
            // ran goes up only after the body, so the first frame is printed as 1.
            if (tap.AfterFrame()) std::printf("tapped the title screen at frame %d\n", ran + 1);
        }
        std::printf("frames run: %d (%.2f s of game time)\n", ran, static_cast<double>(eng::Time::time()));
        std::printf("final scene: %s\n", eng::SceneManager::GetActiveScene().name().c_str());
    }
    // OnApplicationQuit and the destroys first, so that what they store is saved.
    runtime.Shutdown();
    // Must come after runtime.Shutdown, which is when the save is written. Autoplay runs and runs
    // that already failed skip the report.
    if (status == 0 && !args.autoplay) {
        // What the data manager wrote when it was disabled at quit.
        const std::filesystem::path savePath = game::DataManager::ConfiguredSaveFilePath();
        std::string why;
        const std::optional<game::PlayerData> saved = game::DataManager::ReadSaveFile(savePath, &why);
        std::printf("save file: %s\n", savePath.string().c_str());
        // Asked before looking at what was read, because a file from an earlier run may still be
        // readable after a failed write.
        if (game::DataManager::LastSaveFailed()) {
            std::printf("save failed: the last save could not be written\n");
            status = 1;
        } else if (saved) {
            std::printf("story progression: %d\n", saved->StoryProgression);
            std::printf("play time: %.2f s\n", static_cast<double>(saved->PlayTime));
        } else {
            // A save that cannot be read is only reported; status stays 0.
            std::printf("no save read: %s\n", why.c_str());
        }
    }
    eng::Application::Shutdown();
    return status;
}
