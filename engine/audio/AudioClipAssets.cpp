// Audio clips in bundles: one per *.wav file, and one per entry of a clips.json list.
#include <memory>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetIndex.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace eng {
namespace {

// Only the name is registered here; reading and parsing happen when the factory runs. The lambda
// captures file by value, so it does not depend on the caller's reference staying alive.
void WavLoader(const AssetFile& file, AssetIndex& index) {
    index.Add<AudioClip>(file.assetName, [file]() -> std::unique_ptr<AudioClip> {
        auto bytes = Files::ReadBytes(file.path);
        if (!bytes) {
            Log::Error("Cannot read " + file.where());
            return nullptr;
        }
        std::unique_ptr<AudioClip> clip = LoadWavClip(file.assetName, *bytes);
        if (clip) clip->path = file.path.string();
        return clip;
    });
}

// Unlike a WAV, the list is parsed at once, because the clip names to register are inside it.
void ClipListLoader(const AssetFile& file, AssetIndex& index) {
    auto text = Files::ReadText(file.path);
    if (!text) {
        Log::Error("Cannot read " + file.where());
        return;
    }
    // Shared by the factories below, which keeps the parsed clips alive after this function
    // returns.
    auto clips = std::make_shared<std::vector<std::unique_ptr<AudioClip>>>(LoadClipsJson(*text));
    for (size_t i = 0; i < clips->size(); ++i) {
        std::string name = (*clips)[i]->name;
        // Moves the clip out of the shared list, so a factory has its clip to give once.
        index.Add<AudioClip>(name, [clips, i]() -> std::unique_ptr<AudioClip> { return std::move((*clips)[i]); });
    }
}

// This constant exists for its initialiser, which registers both loaders during static
// initialisation.
const bool registered = [] {
    AssetBundle::RegisterLoader(".wav", &WavLoader);
    AssetBundle::RegisterLoader("clips.json", &ClipListLoader);
    return true;
}();

}  // namespace
}  // namespace eng
