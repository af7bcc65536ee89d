#pragma once
#include <cstdio>
#include <string>

namespace eng {
class Runtime;
}

namespace game {

// The headless stage run: sets up what the title screen would have made (the save record,
// the scene loader, the dialogue and video managers), hands a stage to the battle scene,
// loads "Scene 03" and steps it through the opening, the walk-in, the rounds (an
// AutoplayStriker fights for the knight), the boss and the end, up to the result screen,
// printing each moment and its time to out (when set).
class StageAutoplay {
public:
    static constexpr const char* kDefaultStage = "Forest Den";  // in the bundle "stages"

    struct Result {
        bool loaded = false;       // the scene and its knight are there
        bool battleReady = false;  // the battle started within the frames
        int readyFrame = -1;
        float readyTime = 0.0f;  // game seconds until the battle started
        float battleTime = 0.0f;  // counted since then
        bool resultShown = false;  // the run reached its end and the result screen
        bool cleared = false;
        int score = 0;  // stars
        float endTime = 0.0f;
    };

    static Result Run(eng::Runtime& runtime, int frames, std::FILE* out, const std::string& stageName = kDefaultStage);

    // The setup alone: the managers, the stage handed over, "Scene 03" loaded and one frame
    // run. False (said to out) when the stage or the scene is missing.
    static bool Enter(eng::Runtime& runtime, std::FILE* out, const std::string& stageName);
};

}  // namespace game
