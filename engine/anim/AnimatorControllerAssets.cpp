// Animator controllers in bundles: one per *.controller.json file.
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetIndex.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace eng {
namespace {

// Adds one entry whose maker reads and parses the text. The closure holds its own copy of file,
// because the AssetFile that AssetBundle::Index passes in is a local of its loop.
void ControllerLoader(const AssetFile& file, AssetIndex& index) {
    index.Add<AnimatorController>(file.assetName, [file]() -> std::unique_ptr<AnimatorController> {
        auto text = Files::ReadText(file.path);
        if (!text) {
            Log::Error("Cannot read " + file.where());
            return nullptr;
        }
        return LoadAnimatorController(file.assetName, *text);
    });
}

// Registers as a side effect of initialising this constant.
const bool registered = [] {
    AssetBundle::RegisterLoader(".controller.json", &ControllerLoader);
    return true;
}();

}  // namespace
}  // namespace eng
