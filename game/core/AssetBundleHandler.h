#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/PersistentSingleton.h"

namespace game {

// The one registry of the asset bundles loaded by the game, by name (the bundle's folder
// name, compared exactly). Callers decide what to load and when to unload it.
class AssetBundleHandler : public PersistentSingleton<AssetBundleHandler> {
public:
    // Loaded through the handler and not unloaded yet, in load order.
    std::vector<eng::Ref<eng::AssetBundle>> ActiveAssetBundleList;

    void LoadBundle(std::string_view bundleName);
    // Start it with StartRoutine; it ends once the bundle is loaded or refused.
    eng::Routine LoadBundleAsync(std::string bundleName);
    void UnloadBundle(std::string_view bundleName, bool unloadAllLoaded);

    // The asset named fileName of type T, or null (with a warning when the bundle is not loaded).
    template <class T>
    T* LoadFromBundle(std::string_view bundleName, std::string_view fileName);
    // Every asset of type T in the bundle; none (with a warning) when it is not loaded.
    template <class T>
    std::optional<std::vector<T*>> LoadAllFromBundle(std::string_view bundleName);
    eng::AssetBundle* GetActiveBundle(std::string_view bundleName);
    // False, silently, when the bundle is not loaded.
    bool BundleContain(std::string_view bundleName, std::string_view fileName);

private:
    // The first loaded bundle of that name; bundles unloaded behind the handler's back
    // are dropped from the list on the way.
    eng::AssetBundle* FindActive(std::string_view bundleName);
    // A bundle is a folder directly inside the streaming assets, never a path.
    static bool IsBundleName(std::string_view bundleName);
    void WarnNotLoaded(std::string_view bundleName);

    eng::Ref<eng::AssetBundle> _tempBundle;
};

template <class T>
T* AssetBundleHandler::LoadFromBundle(std::string_view bundleName, std::string_view fileName) {
    eng::AssetBundle* bundle = FindActive(bundleName);
    if (!bundle) {
        WarnNotLoaded(bundleName);
        return nullptr;
    }
    _tempBundle = bundle;
    return bundle->LoadAsset<T>(fileName);
}

template <class T>
std::optional<std::vector<T*>> AssetBundleHandler::LoadAllFromBundle(std::string_view bundleName) {
    eng::AssetBundle* bundle = FindActive(bundleName);
    if (!bundle) {
        WarnNotLoaded(bundleName);
        return std::nullopt;
    }
    _tempBundle = bundle;
    return bundle->LoadAllAssets<T>();
}

}  // namespace game
