#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng {

class AudioSystem;

// Plays what the engine's mixer says is audible through an SDL audio device. Each frame,
// Submit copies the voices (clip samples, gain, play head, pitch, loop); the device renders
// them on its own thread from there, and follows the engine's play head when it jumps.
// A clip without a readable WAV plays a short beep, named once in a warning.
class AudioDevice {
public:
    static constexpr int kRate = 48000;

    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the default output (stereo float). False, with one line saying the game is
    // silent, when there is none. startPaused leaves the device stopped (Render still works).
    bool Open(bool startPaused = false);
    void Close();
    bool isOpen() const { return device_ != 0; }
    void SetPaused(bool paused);

    // The frame's voices, from the mixer.
    void Submit(const AudioSystem& mixer);
    // Mixes frames of interleaved stereo into out (what the device's callback calls).
    void Render(float* out, int frames);

    // The play head in seconds of the voice playing clipName, or a negative value when none is.
    double PlayHead(const std::string& clipName) const;
    int voiceCount() const;

private:
    struct Samples {
        std::vector<float> mono;  // at kRate
        double length = 0.0;      // in samples; past the data it is silent
    };
    struct Voice {
        std::shared_ptr<const Samples> samples;
        std::string clipName;
        float gain = 0.0f;
        double position = 0.0;  // in samples at kRate
        float pitch = 1.0f;
        bool loop = false;
        bool live = true;
    };
    std::shared_ptr<const Samples> Load(const std::string& clipName, const std::string& path, float clipLength);
    void RenderLocked(float* out, int frames);
    static void Callback(void* self, uint8_t* stream, int len);

    uint32_t device_ = 0;
    bool startedAudio_ = false;  // this device started SDL's audio and stops it
    mutable std::mutex mutex_;
    std::map<std::string, Voice> voices_;  // by source id, clip and kind
    std::unordered_map<std::string, std::shared_ptr<const Samples>> cache_;
    std::shared_ptr<const Samples> beep_;
};

}  // namespace eng
