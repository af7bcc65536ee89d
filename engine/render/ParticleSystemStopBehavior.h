#pragma once

namespace eng {

enum class ParticleSystemStopBehavior {
    StopEmittingAndClear = 0,  // stops at once with no particles left
    StopEmitting = 1,          // stops once the particles alive have died
};

}  // namespace eng
