#pragma once

namespace game {

// Conversions between decibels and linear gain, and between semitones and pitch factors.
class AudioUtils {
public:
    AudioUtils() = delete;

    // 2 to the power 1/12 in single precision.
    static constexpr float twelfthRootOfTwo = 1.0594631f;

    // 0..1: -80 dB and quieter is silence, positive decibels saturate at 1.
    static float DecibelToLinear(float dB);
    // -80..0: a gain of 0 or below is -80.
    static float LinearToDecibel(float linear);
    // The pitch factor of a semitone offset, 0..4.
    static float St2pitch(float st);
    // The semitone offset of a pitch factor. No finite offset gives a factor of 0 or below:
    // those answer negative infinity (never NaN), which St2pitch turns back into 0.
    static float Pitch2st(float pitch);
};

}  // namespace game
