// One file of an asset bundle, through the bundle's own loaders: the first byte picks the
// kind (template, data asset, sprite list, PNG, clip list, WAV, controller, sequence, text).
#include <fstream>

#include "engine/assets/AssetBundle.h"
#include "fuzz/FuzzSupport.h"

namespace {
const char* const kNames[] = {"Thing.prefab.json", "Thing.asset.json", "sprites.json",
                              "Thing.png",         "clips.json",       "Thing.wav",
                              "Thing.controller.json", "Thing.sequence.json", "Thing.csv"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    if (size == 0) return 0;
    const std::filesystem::path folder = fuzz::DataFolder() / "content" / "StreamingAssets" / "fuzzbundle";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    const char* name = kNames[data[0] % (sizeof kNames / sizeof kNames[0])];
    {
        // A plain write: the safe replace syncs to disk, which alone can outlast the hang limit.
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    if (eng::AssetBundle* bundle = eng::AssetBundle::LoadFromFile("fuzzbundle")) {
        bundle->LoadAllAssets<eng::Object>();
        bundle->Unload(true);
    }
    return 0;
}
