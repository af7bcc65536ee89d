#pragma once

namespace eng {

// The steps of a virtual camera's update; extensions are called after each one.
enum class CameraStage {
    Body = 0,      // position from the follow target
    Aim = 1,       // orientation (a 2D camera keeps its own)
    Noise = 2,     // procedural shake added
    Finalize = 3,  // the state is complete
};

}  // namespace eng
