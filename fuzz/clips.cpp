// Sound: the clip list (clips.json) and WAV headers; the first byte picks which.
#include "engine/audio/AudioClipLoader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    if (size == 0) return 0;
    if (data[0] % 2 == 0) {
        auto clips = eng::LoadClipsJson(fuzz::Text(data + 1, size - 1));
    } else {
        auto clip = eng::LoadWavClip("fuzz", std::span<const uint8_t>(data + 1, size - 1));
    }
    return 0;
}
