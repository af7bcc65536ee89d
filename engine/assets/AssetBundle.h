#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetIndex.h"
#include "engine/core/Object.h"

namespace eng {

class AssetBundleCreateRequest;
class AssetBundleRequest;

// A folder <StreamingAssets>/<name>/ of assets, loaded by name. Assets are made the
// first time they are taken and belong to the bundle; Unload(true) destroys them (their
// handles go null), Unload(false) leaves the ones already taken alive.
class AssetBundle : public Object {
public:
    // Declares the assets of one file; registered by file suffix (".controller.json")
    // or, without a leading dot, by whole file name ("clips.json").
    using Loader = std::function<void(const AssetFile& file, AssetIndex& index)>;

    // A bundle name (a folder of the streaming assets) or a path to a bundle folder.
    // Null, with an error, when the folder is missing or a bundle of that name is loaded.
    static AssetBundle* LoadFromFile(const std::string& nameOrPath);
    // Completes on a later frame; assetBundle() is null when the load failed.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& nameOrPath);
    // In load order.
    static std::vector<AssetBundle*> GetAllLoadedAssetBundles();
    static void UnloadAllAssetBundles(bool unloadAllObjects);

    // A later registration for the same suffix replaces the earlier one.
    static void RegisterLoader(std::string suffixOrFileName, Loader loader);
    // The loader for a file name (whole names first, then the longest suffix), or null.
    static const Loader* FindLoader(std::string_view fileName, std::string* assetName = nullptr);

    // Null when there is no asset of that name and type (derived types count).
    template <class T>
    T* LoadAsset(std::string_view assetName) {
        return dynamic_cast<T*>(LoadAsset(assetName, std::type_index(typeid(T)), &Accept<T>));
    }
    template <class T>
    std::vector<T*> LoadAllAssets() {
        std::vector<T*> out;
        for (Object* o : LoadAllAssets(std::type_index(typeid(T)), &Accept<T>)) {
            if (T* t = dynamic_cast<T*>(o)) out.push_back(t);
        }
        return out;
    }
    // By registered type; accept tests a made asset when the type is not registered.
    Object* LoadAsset(std::string_view assetName, std::type_index type, bool (*accept)(Object*) = nullptr);
    std::vector<Object*> LoadAllAssets(std::type_index type, bool (*accept)(Object*) = nullptr);
    // The asset on a later frame (the request completes at the start of the next one).
    template <class T>
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view assetName) {
        return LoadAssetAsync(assetName, std::type_index(typeid(T)), &Accept<T>);
    }
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view assetName, std::type_index type,
                                                       bool (*accept)(Object*) = nullptr);
    bool Contains(std::string_view assetName) const;
    std::vector<std::string> GetAllAssetNames() const;
    void Unload(bool unloadAllLoadedObjects);

    const std::filesystem::path& folder() const { return folder_; }

    // --- for the asset system ---
    AssetBundle(std::string bundleName, std::filesystem::path folder);
    ~AssetBundle() override;
    // Declares the assets of every file of the folder through the registered loaders.
    void Index();
    // Destroys the assets (all, or those never taken) and hands the kept ones over.
    void ReleaseAssets(bool unloadAllLoadedObjects, std::vector<std::unique_ptr<Object>>& kept);
    void MarkUnloaded();

private:
    template <class T>
    static bool Accept(Object* o) {
        return dynamic_cast<T*>(o) != nullptr;
    }
    Object* Take(AssetIndex::Entry& e);
    // The made asset, or for a template asked for as a component type, that component.
    Object* Match(AssetIndex::Entry& e, std::type_index type, const TypeInfo* wanted, bool (*accept)(Object*));

    std::filesystem::path folder_;
    AssetIndex index_;
    bool forgetKeys_ = true;
};

}  // namespace eng
