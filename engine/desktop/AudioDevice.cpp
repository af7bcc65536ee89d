/*
 * Mixes the engine's audible sounds in software and feeds them to an SDL output device. Submit
 * builds a fresh voice map on the caller's thread and swaps it in under mutex_; the device
 * callback takes the same mutex, adds the voices up and moves their play heads on. Load runs
 * before that lock is taken, so reading and converting a file does not hold up the callback.
 * Voices share their decoded samples with the cache through shared pointers.
 */
#include "engine/desktop/AudioDevice.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "engine/audio/AudibleSound.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace eng {

AudioDevice::~AudioDevice() { Close(); }

// When the device is already open this returns true at once and startPaused has no effect.
bool AudioDevice::Open(bool startPaused) {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No audio device (") + SDL_GetError() + "): the game is silent");
        return false;
    }
    startedAudio_ = true;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The final 0 allows no format changes, so SDL converts if the hardware differs. The callback
    // can then rely on stereo floats at kRate, and have needs no check.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        Log::Info(std::string("No audio device (") + SDL_GetError() + "): the game is silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        startedAudio_ = false;
        return false;
    }
    // SDL opens a device paused, so without this call the callback would not run.
    SDL_PauseAudioDevice(device_, startPaused ? 1 : 0);
    return true;
}

// The device goes before the subsystem it belongs to. Both fields are reset, so a second call,
// such as the destructor's after an explicit Close, does nothing.
void AudioDevice::Close() {
    if (device_) SDL_CloseAudioDevice(device_);  // waits for the callback to finish
    device_ = 0;
    if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);  // SDL counts each start
    startedAudio_ = false;
}

void AudioDevice::SetPaused(bool paused) {
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

std::shared_ptr<const AudioDevice::Samples> AudioDevice::Load(const std::string& clipName, const std::string& path,
                                                              float clipLength) {
    // Clips with the same path share one entry. The prefix keeps the names of clips without a path
    // apart from real paths.
    const std::string key = path.empty() ? "clip:" + clipName : path;
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto samples = std::make_shared<Samples>();
    bool ok = false;
    SDL_AudioSpec spec{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!path.empty() && SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, kRate) >= 0) {
            // SDL converts in place and may need up to len_mult times the input size on the way.
            std::vector<Uint8> work(static_cast<size_t>(len) * static_cast<size_t>(cvt.len_mult));
            std::memcpy(work.data(), buf, len);
            cvt.buf = work.data();
            cvt.len = static_cast<int>(len);
            // needed is 0 when the WAV is already mono float at kRate; the copied bytes are then
            // used as they are.
            if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
                const size_t n = static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len) / sizeof(float);
                samples->mono.resize(n);
                std::memcpy(samples->mono.data(), work.data(), n * sizeof(float));
                samples->length = static_cast<double>(n);
                ok = true;
            }
        }
        SDL_FreeWAV(buf);
    }
    if (!ok) {
        Log::Warning("Audio clip '" + clipName + "' has no readable WAV" + (path.empty() ? "" : " (" + path + ")") +
                     "; it plays a beep");
        // A short beep at the start of the clip's length.
        const int n = kRate * 3 / 20;
        // 48000 * 3 / 20 is 7200 samples, or 0.15 seconds.
        samples->mono.resize(n);
        for (int i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / kRate;
            // The linear fade brings the tone down to almost nothing, so it does not end in a
            // click.
            const float env = 1.0f - static_cast<float>(i) / static_cast<float>(n);
            samples->mono[i] = 0.3f * env * std::sin(2.0f * Mathf::PI * 880.0f * t);
        }
        // A 2 second clip gets 96000 samples: the beep fills the first 7200 and the rest is
        // silent, so a loop repeats every 2 seconds. A shorter clip than the beep still lasts the
        // full beep.
        samples->length = Mathf::Max(static_cast<float>(n), clipLength * kRate);
    }
    // The beep is cached too, so a failed clip is neither read nor warned about again.
    cache_.emplace(key, samples);
    return samples;
}

void AudioDevice::Submit(const AudioSystem& mixer) {
    std::map<std::string, Voice> next;
    std::map<std::string, int> seen;
    for (const AudibleSound& s : mixer.Audible()) {
        AudioSource* src = s.source.get();
        AudioClip* clip = s.clip.get();
        if (!src || !clip) continue;
        std::string key = std::to_string(src->GetInstanceID()) + ":" + std::to_string(clip->GetInstanceID()) +
                          (s.oneShot ? ":shot" : ":main");
        // Numbers equal keys, so two overlapping one-shots of one clip from one source become
        // ":shot:0" and ":shot:1" instead of replacing each other.
        key += ":" + std::to_string(seen[key]++);
        Voice v;
        v.samples = Load(clip->name, clip->path, clip->length);
        v.clipName = clip->name;
        v.gain = s.gain;
        v.pitch = src->pitch;
        v.loop = src->loop && !s.oneShot;
        v.position = static_cast<double>(s.time) * kRate;
        next.emplace(std::move(key), std::move(v));
    }
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [key, v] : next) {
        auto old = voices_.find(key);
        // Keep the device's own smooth play head unless the engine's jumped away from it.
        if (old != voices_.end() && old->second.live && std::fabs(old->second.position - v.position) < 0.1 * kRate) {
            v.position = old->second.position;
        }
    }
    // Voices missing from this frame's list stop here.
    voices_ = std::move(next);
}

void AudioDevice::Render(float* out, int frames) {
    std::lock_guard<std::mutex> lock(mutex_);
    RenderLocked(out, frames);
}

// The caller must hold mutex_. Locking here as well would deadlock, since Render and Callback
// already own it and std::mutex is not recursive.
void AudioDevice::RenderLocked(float* out, int frames) {
    // The voices add to the buffer, so it has to start silent.
    std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
    for (auto& [key, v] : voices_) {
        if (!v.live || !v.samples) continue;
        const std::vector<float>& data = v.samples->mono;
        const double length = v.samples->length;
        if (length <= 0.0) continue;
        for (int i = 0; i < frames; ++i) {
            if (v.position >= length || v.position < 0.0) {
                if (!v.loop) {
                    v.live = false;
                    break;
                }
                // fmod keeps the sign, so with a length of 100 a head at 105 becomes 5, while -10
                // stays -10 and needs the length added to reach 90. Heads below zero come from a
                // negative pitch.
                v.position = std::fmod(v.position, length);
                if (v.position < 0.0) v.position += length;
            }
            const size_t at = static_cast<size_t>(v.position);
            float s = 0.0f;
            // Between the end of the data and length the voice is silent but its head keeps
            // moving.
            if (at < data.size()) {
                // The last sample has no successor and blends with itself. Elsewhere a head at
                // 10.25 gives sample 10 plus a quarter of the step to sample 11.
                const float next = at + 1 < data.size() ? data[at + 1] : data[at];
                const float f = static_cast<float>(v.position - static_cast<double>(at));
                s = data[at] + (next - data[at]) * f;
            }
            out[2 * i] += s * v.gain;
            out[2 * i + 1] += s * v.gain;
            v.position += v.pitch;
        }
    }
    // Several loud voices can add up beyond the range of the output format.
    for (int i = 0; i < 2 * frames; ++i) out[i] = Mathf::Clamp(out[i], -1.0f, 1.0f);
}

void AudioDevice::Callback(void* self, uint8_t* stream, int len) {
    auto* device = static_cast<AudioDevice*>(self);
    std::lock_guard<std::mutex> lock(device->mutex_);
    // len is in bytes and a stereo float frame takes 8, so 8192 bytes are 1024 frames.
    device->RenderLocked(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

double AudioDevice::PlayHead(const std::string& clipName) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [key, v] : voices_) {
        // When several live voices play the clip, the first in key order answers.
        if (v.live && v.clipName == clipName) return v.position / kRate;
    }
    return -1.0;
}

int AudioDevice::voiceCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    // Ended voices stay in the map until the next Submit, so the map's size would count too many.
    for (const auto& [key, v] : voices_) n += v.live ? 1 : 0;
    return n;
}

}  // namespace eng
