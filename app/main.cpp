// The game's executable. Headless for now: loads the start scene and steps the runtime
// a number of frames.
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/DataManager.h"

namespace {
struct Args {
    int frames = -1;
    eng::Application::Options app;
    std::string scene = "Title Screen";
    bool developerKeys = false;
};

bool ParseCount(const char* text, int& out) {
    if (*text == '\0') return false;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || v < 0 || v > 100000000) return false;
    out = static_cast<int>(v);
    return true;
}

bool Usage() {
    std::fprintf(stderr,
                 "usage: knight [--frames N] [--content DIR] [--data-dir DIR] [--scene NAME] [--developer-keys]\n");
    return false;
}

bool Parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        std::string_view k = argv[i];
        if (k == "--developer-keys") {
            a.developerKeys = true;
            continue;
        }
        if (i + 1 >= argc) return Usage();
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
        } else {
            return Usage();
        }
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!Parse(argc, argv, args)) return 2;
    if (args.frames < 0) args.frames = 120;  // no window yet: a headless run

    eng::Runtime runtime;
    eng::Application::Init(args.app);
    if (args.developerKeys) eng::Settings::SetDeveloperKeys(true);
    // A run that could never save is refused before it starts.
    std::error_code ec;
    if (!std::filesystem::is_directory(eng::Application::persistentDataPath(), ec)) {
        std::fprintf(stderr, "knight: the data folder %s is not a folder that can be created or used\n",
                     eng::Application::persistentDataPath().string().c_str());
        return 1;
    }
    if (const std::string problem = game::DataManager::SaveSettingsProblem(); !problem.empty()) {
        std::fprintf(stderr, "knight: games cannot be saved: %s\n", problem.c_str());
        return 1;
    }

    eng::SceneManager::sceneLoaded.Add([](eng::Scene& scene, eng::LoadSceneMode) {
        std::printf("scene loaded: %s (%d root objects)\n", scene.name().c_str(), scene.rootCount());
    });
    int status = 0;
    if (!eng::SceneManager::LoadScene(args.scene)) {
        std::fprintf(stderr, "cannot load the start scene '%s'\n", args.scene.c_str());
        status = 1;
    } else {
        const float dt = 1.0f / 60.0f;
        int ran = 0;
        for (; ran < args.frames && !runtime.hasShutDown(); ++ran) runtime.Step(dt);
        std::printf("frames run: %d (%.2f s of game time)\n", ran, static_cast<double>(eng::Time::time()));
    }
    // OnApplicationQuit and the destroys first, so that what they store is saved.
    runtime.Shutdown();
    if (status == 0) {
        // What the data manager wrote when it was disabled at quit.
        const std::filesystem::path savePath = game::DataManager::ConfiguredSaveFilePath();
        std::string why;
        const std::optional<game::PlayerData> saved = game::DataManager::ReadSaveFile(savePath, &why);
        std::printf("save file: %s\n", savePath.string().c_str());
        if (game::DataManager::LastSaveFailed()) {
            std::printf("save failed: the last save could not be written\n");
            status = 1;
        } else if (saved) {
            std::printf("story progression: %d\n", saved->StoryProgression);
            std::printf("play time: %.2f s\n", static_cast<double>(saved->PlayTime));
        } else {
            std::printf("no save read: %s\n", why.c_str());
        }
    }
    eng::Application::Shutdown();
    return status;
}
