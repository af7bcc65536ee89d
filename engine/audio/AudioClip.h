#pragma once
#include <string>

#include "engine/core/Object.h"

namespace eng {

template <class T>
class TypeBuilder;

// A sound asset. Only its length matters to the headless mixer; channels, frequency and
// samples are kept when the source file tells them (0 when unknown).
class AudioClip : public Object {
public:
    AudioClip() = default;
    AudioClip(std::string clipName, float lengthSeconds, int channelCount = 0, int sampleRate = 0);

    float length = 0.0f;  // seconds at pitch 1
    int channels = 0;
    int frequency = 0;  // samples per second
    long long samples = 0;
    // The WAV file a device backend plays; empty for a clip known only by its length.
    std::string path;

    static void Reflect(TypeBuilder<AudioClip>& t);
};

}  // namespace eng
