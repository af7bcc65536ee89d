// Sequences in bundles: one per *.sequence.json file.
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetIndex.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/sequence/SequenceAsset.h"

namespace eng {
namespace {

void SequenceLoader(const AssetFile& file, AssetIndex& index) {
    // The lambda captures file by value, since the reference parameter may be gone by the time the
    // index calls it. The text is read and parsed only inside that call.
    index.Add<SequenceAsset>(file.assetName, [file]() -> std::unique_ptr<SequenceAsset> {
        auto text = Files::ReadText(file.path);
        if (!text) {
            Log::Error("Cannot read " + file.where());
            return nullptr;
        }
        return SequenceAsset::Load(file.assetName, *text);
    });
}

// The initializer exists for its side effect: it registers the loader during static
// initialization, without an explicit call.
const bool registered = [] {
    AssetBundle::RegisterLoader(".sequence.json", &SequenceLoader);
    return true;
}();

}  // namespace
}  // namespace eng
