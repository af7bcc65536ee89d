// The game's executable. Headless for now: steps the runtime a number of frames.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {
struct Args {
    int frames = -1;
    std::string content = "content";
    std::string dataDir;
    std::string scene = "Title Screen";
};

bool Parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        std::string_view k = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (k == "--frames" && (v = next())) {
            a.frames = std::atoi(v);
        } else if (k == "--content" && (v = next())) {
            a.content = v;
        } else if (k == "--data-dir" && (v = next())) {
            a.dataDir = v;
        } else if (k == "--scene" && (v = next())) {
            a.scene = v;
        } else {
            std::fprintf(stderr, "usage: knight [--frames N] [--content DIR] [--data-dir DIR] [--scene NAME]\n");
            return false;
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
    const float dt = 1.0f / 60.0f;
    int ran = 0;
    for (; ran < args.frames && !runtime.hasShutDown(); ++ran) runtime.Step(dt);
    std::printf("frames run: %d (%.2f s of game time)\n", ran, static_cast<double>(eng::Time::time()));
    runtime.Shutdown();
    return 0;
}
