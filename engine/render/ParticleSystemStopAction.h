#pragma once

namespace eng {

// What a particle system does once it has fully stopped.
enum class ParticleSystemStopAction {
    None = 0,
    Disable = 1,   // deactivates its object
    Destroy = 2,   // destroys its object
    Callback = 3,  // OnParticleSystemStopped to the object's behaviours
};

}  // namespace eng
