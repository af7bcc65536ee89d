#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

namespace eng {

class AudioSource;

// One voice the mixer would send to a device this frame.
struct AudibleSound {
    Ref<AudioSource> source;
    Ref<AudioClip> clip;
    float gain = 0.0f;  // everything included: volume, mute, roll-off, listener volume
    float time = 0.0f;  // play head in seconds
    bool oneShot = false;
};

}  // namespace eng
