#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/RuntimeSystem.h"

namespace eng {

class AssetBundle;
class AssetBundleCreateRequest;
class AssetBundleRequest;
class Object;

// Owns the asset bundles of a runtime: the loaded ones, the ones opened only to
// resolve references of scenes and templates, and the assets kept after Unload(false).
class AssetSystem : public RuntimeSystem {
public:
    AssetSystem();
    ~AssetSystem() override;

    AssetBundle* Load(const std::string& nameOrPath);
    std::shared_ptr<AssetBundleCreateRequest> LoadAsync(const std::string& nameOrPath);
    void QueueAssetRequest(std::shared_ptr<AssetBundleRequest> op);
    std::vector<AssetBundle*> loadedBundles() const;
    AssetBundle* FindLoaded(std::string_view bundleName) const;
    void UnloadAll(bool unloadAllLoadedObjects);
    // Called by AssetBundle::Unload.
    void Release(AssetBundle& bundle, bool unloadAllLoadedObjects);

    // {"asset": "bundle/name"} of the wanted type. A bundle that is not loaded is opened
    // for the reference alone (it does not count as loaded). Null with a warning naming
    // `where` when there is no such asset.
    Object* Resolve(const nlohmann::json& ref, std::type_index wanted, const std::string& where);

    // "bundle/name" of an asset made from a bundle, "" for anything else.
    std::string KeyOf(const Object* asset) const;
    void Remember(const Object* asset, std::string key);
    void Forget(const Object* asset);

    void OnFrameBegin() override;
    void OnEndOfFrame() override;
    void OnShutdown() override;

private:
    struct Request {
        std::shared_ptr<AssetBundleCreateRequest> op;
        long long frame;
    };
    // The folder and bundle name for a name or path; false (logged) when unusable.
    bool Locate(const std::string& nameOrPath, std::filesystem::path& folder, std::string& name) const;
    std::unique_ptr<AssetBundle> Open(const std::filesystem::path& folder, const std::string& name) const;
    void FreeAll();

    std::vector<std::unique_ptr<AssetBundle>> loaded_;
    std::vector<std::unique_ptr<AssetBundle>> dependencies_;
    std::vector<std::unique_ptr<Object>> kept_;
    std::vector<std::unique_ptr<AssetBundle>> released_;
    std::vector<Request> requests_;
    struct AssetRequest {
        std::shared_ptr<AssetBundleRequest> op;
        long long frame;
    };
    std::vector<AssetRequest> assetRequests_;
    std::unordered_map<const Object*, std::string> keys_;
};

}  // namespace eng
