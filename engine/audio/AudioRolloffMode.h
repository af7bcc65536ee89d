#pragma once

namespace eng {

// How a positional source fades with its distance from the listener.
enum class AudioRolloffMode {
    Logarithmic = 0,  // minDistance / distance, held beyond maxDistance
    Linear = 1,       // 1 up to minDistance, 0 from maxDistance, a straight line between
};

}  // namespace eng
