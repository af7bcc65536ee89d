/*
 * Converts with powers and logarithms, giving input outside a logarithm's domain a fixed answer.
 */
#include "game/audio_ui/AudioUtils.h"

#include "engine/core/Mathf.h"

namespace game {

using eng::Mathf;

float AudioUtils::DecibelToLinear(float dB) {
    // -20 dB gives 10^-1 = 0.1; +6 dB gives about 2.0, which is cut to 1.
    if (dB > -80.0f) return Mathf::Clamp(Mathf::Pow(10.0f, dB / 20.0f), 0.0f, 1.0f);
    return 0.0f;
}

float AudioUtils::LinearToDecibel(float linear) {
    // Written as a negation so that NaN takes this branch as well.
    if (!(linear > 0.0f)) return -80.0f;
    return Mathf::Clamp(20.0f * Mathf::Log10(linear), -80.0f, 0.0f);
}

float AudioUtils::St2pitch(float st) { return Mathf::Clamp(Mathf::Pow(twelfthRootOfTwo, st), 0.0f, 4.0f); }

float AudioUtils::Pitch2st(float pitch) {
    if (!(pitch > 0.0f)) return Mathf::NegativeInfinity;
    return Mathf::Log(pitch, twelfthRootOfTwo);
}

}  // namespace game
