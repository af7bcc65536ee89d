/*
 * Turns a running noise clock into a camera offset by summing three sines per axis. Advance moves
 * the clock and CurrentOffset only reads it, so equal times and gains give equal offsets.
 */
#include "engine/render/CameraNoise.h"

#include <cmath>

#include "engine/reflect/TypeBuilder.h"

namespace eng {

namespace {

struct Wave {
    double amplitude;
    double frequency;  // cycles per second of noise time
    double phase;      // radians
};

// Incommensurate frequencies so the shake never visibly repeats; amplitudes sum to 1.
constexpr Wave kWavesX[] = {{0.5, 1.3, 0.7}, {0.3, 3.1, 2.1}, {0.2, 7.3, 4.4}};
constexpr Wave kWavesY[] = {{0.5, 1.1, 1.9}, {0.3, 2.9, 0.3}, {0.2, 6.7, 5.2}};
constexpr double kTwoPi = 6.283185307179586;

double Sum(const Wave (&waves)[3], double t) {
    double v = 0.0;
    // Whole turns are dropped before the phase is added, which keeps the sine's argument small
    // however long the clock runs: 1.3 turns become 0.3.
    for (const Wave& w : waves) v += w.amplitude * std::sin(std::fmod(kTwoPi * w.frequency * t, kTwoPi) + w.phase);
    return v;
}

}  // namespace

Vector2 CameraNoise::Profile(double t) {
    return Vector2(static_cast<float>(Sum(kWavesX, t)), static_cast<float>(Sum(kWavesY, t)));
}

Vector3 CameraNoise::Advance(float deltaTime) {
    // A zero or negative step leaves the clock alone. The gain scales time itself, so changing it
    // alters the pace without a jump in the offset.
    if (deltaTime > 0.0f) time_ += static_cast<double>(deltaTime) * frequencyGain;
    return CurrentOffset();
}

Vector3 CameraNoise::CurrentOffset() const {
    const Vector2 p = Profile(time_);
    return Vector3(p.x * amplitudeGain, p.y * amplitudeGain, 0.0f);
}

void CameraNoise::Reflect(TypeBuilder<CameraNoise>& t) {
    t.Field("amplitudeGain", &CameraNoise::amplitudeGain).Field("frequencyGain", &CameraNoise::frequencyGain);
}

ENG_REGISTER(CameraNoise, Behaviour)

}  // namespace eng
