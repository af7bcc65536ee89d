#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace eng {

template <class T>
class TypeBuilder;

// The noise stage of the VirtualCamera on the same object: a shake of the camera position.
// The profile is a fixed sum of sines (no random draws), peak magnitude 1 per axis, scaled
// by amplitudeGain; its time runs at frequencyGain. Gains of 0 give exactly no offset.
class CameraNoise : public Behaviour {
public:
    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;

    // Moves the noise time on by deltaTime x frequencyGain and returns the offset there.
    Vector3 Advance(float deltaTime);
    // The offset at the current noise time.
    Vector3 CurrentOffset() const;
    double noiseTime() const { return time_; }
    // The unscaled profile at noise time t, each axis within -1..1.
    static Vector2 Profile(double t);

    static void Reflect(TypeBuilder<CameraNoise>& t);

private:
    double time_ = 0.0;
};

}  // namespace eng
