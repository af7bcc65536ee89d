#pragma once
#include "engine/core/Vector3.h"

namespace game {

// Which way a tutorial pointer points at its highlight frame.
enum class PointerDirection : int {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    UpLeft = 4,
    UpRight = 5,
    DownLeft = 6,
    DownRight = 7,
};

// The pointer's local rotation in Euler degrees. Left is mirrored over x rather than turned,
// so the pointer art is not drawn upside down.
inline eng::Vector3 PointerRotation(PointerDirection direction) {
    switch (direction) {
        case PointerDirection::Up: return {0.0f, 0.0f, 0.0f};
        case PointerDirection::Down: return {0.0f, 0.0f, 180.0f};
        case PointerDirection::Left: return {180.0f, 0.0f, 90.0f};
        case PointerDirection::Right: return {0.0f, 0.0f, 270.0f};
        case PointerDirection::UpLeft: return {0.0f, 0.0f, 60.0f};
        case PointerDirection::UpRight: return {0.0f, 0.0f, 330.0f};
        case PointerDirection::DownLeft: return {0.0f, 0.0f, 120.0f};
        case PointerDirection::DownRight: return {0.0f, 0.0f, 210.0f};
    }
    return {0.0f, 0.0f, 0.0f};
}

}  // namespace game
