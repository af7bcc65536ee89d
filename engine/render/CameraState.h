#pragma once
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace eng {

// What a virtual camera hands to the brain: where the real camera goes and its lens.
struct CameraState {
    Vector3 position;
    Quaternion rotation;
    float orthographicSize = 5.0f;
    float aspect = 16.0f / 9.0f;  // the output camera's, for the view extents
};

}  // namespace eng
