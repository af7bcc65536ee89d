/*
 * Constructs and registers the clip type. The constructor leaves samples at 0 and path empty for
 * the loaders to fill in.
 */
#include "engine/audio/AudioClip.h"

#include <utility>

#include "engine/reflect/TypeBuilder.h"

namespace eng {

AudioClip::AudioClip(std::string clipName, float lengthSeconds, int channelCount, int sampleRate)
    : length(lengthSeconds), channels(channelCount), frequency(sampleRate) {
    name = std::move(clipName);
}

// path has no key here, so reflection does not expose it.
void AudioClip::Reflect(TypeBuilder<AudioClip>& t) {
    t.Field("length", &AudioClip::length)
        .Field("channels", &AudioClip::channels)
        .Field("frequency", &AudioClip::frequency)
        .Field("samples", &AudioClip::samples);
}

ENG_REGISTER(AudioClip, Object)

}  // namespace eng
