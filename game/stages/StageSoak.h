#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace eng {
class Runtime;
}

namespace game {

// A stage played by seeded random thumbs: the stick, the battle buttons, taps anywhere on the
// screen and the back key, frame after frame, whatever the scene does with them (pause, quit,
// retry), while the autoplay's striker carries the stage through its rounds. The end state (the save record and the battle) is digested, so a run can be
// repeated and compared.
class StageSoak {
public:
    struct Result {
        bool entered = false;  // the stage and "Scene 03" loaded
        int frames = 0;        // frames run after the entry frame
        std::string state;     // what the digest covers, readable for a failed comparison
        int digest = 0;
    };

    static Result Run(eng::Runtime& runtime, const std::string& stageName, int frames, std::uint32_t seed);

    // The save record and the live fighters as text, every float by its bits.
    static std::string EndState();
};

}  // namespace game
