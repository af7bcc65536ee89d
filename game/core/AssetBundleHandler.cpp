/*
 * Tracks loaded asset bundles in one list and finds them by name. Loads, unloads and queries all
 * begin with FindActive, which prunes dead references before it compares names. A bundle enters
 * the list only after its load has succeeded, and leaves it before it is unloaded.
 */
#include "game/core/AssetBundleHandler.h"

#include <algorithm>

#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

// Refuses "ui/icons" and "..", but accepts "ui" and also an empty name, so both loaders test for
// emptiness first.
bool AssetBundleHandler::IsBundleName(std::string_view bundleName) {
    if (bundleName == "." || bundleName == "..") return false;
    return bundleName.find_first_of("/\\") == std::string_view::npos;
}

eng::AssetBundle* AssetBundleHandler::FindActive(std::string_view bundleName) {
    // Pruning comes first because the loop below dereferences every entry. It also changes the
    // list, so iterators into it must not be kept across a call.
    std::erase_if(ActiveAssetBundleList, [](const eng::Ref<eng::AssetBundle>& b) { return !b; });
    for (const auto& bundle : ActiveAssetBundleList) {
        if (bundle->name == bundleName) return bundle.get();
    }
    return nullptr;
}

void AssetBundleHandler::WarnNotLoaded(std::string_view bundleName) {
    eng::Log::Warning("Asset Bundle " + std::string(bundleName) + " not Loaded");
}

void AssetBundleHandler::LoadBundle(std::string_view bundleName) {
    if (FindActive(bundleName)) {
        eng::Log::Warning("Asset Bundle Already Loaded");
        return;
    }
    if (bundleName.empty()) {
        eng::Log::Warning("File not found");
        return;
    }
    // A name that is a path would open a folder elsewhere, under another name.
    _tempBundle = IsBundleName(bundleName) ? eng::AssetBundle::LoadFromFile(std::string(bundleName)) : nullptr;
    if (!_tempBundle) {
        eng::Log::Warning("Asset bundle not found");
        return;
    }
    ActiveAssetBundleList.push_back(_tempBundle);
    _tempBundle.reset();
}

// The name is taken by value so that the coroutine owns it while suspended; a view could outlive
// the caller's string.
eng::Routine AssetBundleHandler::LoadBundleAsync(std::string bundleName) {
    if (FindActive(bundleName)) {
        eng::Log::Warning("Asset Bundle Already Loaded");
        co_return;
    }
    if (bundleName.empty()) {
        eng::Log::Info("File not found");
        co_return;
    }
    eng::AssetBundle* loaded = nullptr;
    if (IsBundleName(bundleName)) {
        auto request = eng::AssetBundle::LoadFromFileAsync(bundleName);
        // The routine is suspended here until the request finishes, so the bundle is not in the
        // list when StartRoutine returns control with the load pending.
        co_await request;
        loaded = request->assetBundle();
    } else {
        co_await eng::NextFrame{};  // completes on a later frame, as a failed request does
    }
    if (!loaded) {
        eng::Log::Info("Asset bundle not found");
        co_return;
    }
    ActiveAssetBundleList.emplace_back(loaded);
}

void AssetBundleHandler::UnloadBundle(std::string_view bundleName, bool unloadAllLoaded) {
    eng::AssetBundle* bundle = FindActive(bundleName);
    if (!bundle) return;
    _tempBundle = bundle;
    // Matches by pointer, not by name. FindActive has just returned this bundle from the same
    // list, so the search cannot miss and erase gets a valid iterator.
    auto it = std::find_if(ActiveAssetBundleList.begin(), ActiveAssetBundleList.end(),
                           [bundle](const eng::Ref<eng::AssetBundle>& b) { return b.get() == bundle; });
    ActiveAssetBundleList.erase(it);
    bundle->Unload(unloadAllLoaded);
    _tempBundle.reset();
}

eng::AssetBundle* AssetBundleHandler::GetActiveBundle(std::string_view bundleName) {
    eng::AssetBundle* bundle = FindActive(bundleName);
    if (!bundle) {
        WarnNotLoaded(bundleName);
        return nullptr;
    }
    _tempBundle = bundle;
    return bundle;
}

bool AssetBundleHandler::BundleContain(std::string_view bundleName, std::string_view fileName) {
    eng::AssetBundle* bundle = FindActive(bundleName);
    if (!bundle) return false;
    _tempBundle = bundle;
    return bundle->Contains(fileName);
}

ENG_REGISTER(AssetBundleHandler, eng::Behaviour)

}  // namespace game
