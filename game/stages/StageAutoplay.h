#pragma once
#include <cstdio>
#include <string>

namespace eng {
class Runtime;
}

namespace game {

// The headless stage run: sets up what the title screen would have made (the save record,
// the scene loader, the dialogue and video managers), hands a stage to the battle scene,
// loads "Scene 03" and steps it through the opening, the walk-in and the start of the
// battle, printing each moment and its time to out (when set).
class StageAutoplay {
public:
    static constexpr const char* kDefaultStage = "Forest Den";  // in the bundle "stages"

    struct Result {
        bool loaded = false;       // the scene and its knight are there
        bool battleReady = false;  // the battle started within the frames
        int readyFrame = -1;
        float readyTime = 0.0f;  // game seconds until the battle started
        float battleTime = 0.0f;  // counted since then
    };

    static Result Run(eng::Runtime& runtime, int frames, std::FILE* out, const std::string& stageName = kDefaultStage);
};

}  // namespace game
