#pragma once
#include "engine/core/Vector3.h"

namespace game {

// The part of the battle field whose sounds are heard. For now all of it is; the area
// that follows the camera comes with the gameplay sound front-ends.
class AudioListenerArea {
public:
    static bool WithinArea(const eng::Vector3& position);
};

}  // namespace game
