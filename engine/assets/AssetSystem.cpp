/*
 * Opens asset bundles and passes each along a chain of owning lists. Load puts a bundle in
 * loaded_, Resolve opens one into dependencies_ when a reference needs it, and Release moves it to
 * released_, which is emptied at the end of the frame. Async requests wait in two queues stamped
 * with the frame they were made in, and OnFrameBegin finishes those of earlier frames. Assets that
 * outlive their bundle sit in kept_ until FreeAll, which runs at shutdown and again in the
 * destructor.
 */
#include "engine/assets/AssetSystem.h"

#include <algorithm>
#include <system_error>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"

namespace eng {

AssetSystem::AssetSystem() = default;

AssetSystem::~AssetSystem() { FreeAll(); }

bool AssetSystem::Locate(const std::string& nameOrPath, std::filesystem::path& folder, std::string& name) const {
    if (nameOrPath.empty()) {
        Log::Error("An asset bundle needs a name");
        return false;
    }
    // Normalised first, so that the tests below see the real shape: "ui/../shared" counts as the
    // bare name "shared", while "mods/ui" has two parts and is used as a path as it stands.
    std::filesystem::path p = std::filesystem::path(nameOrPath).lexically_normal();
    // For "ui/" the file name is empty and the parent path is "ui"; without this step it would
    // count as two parts and the bundle name would come out empty.
    if (p.filename().empty()) p = p.parent_path();  // a trailing separator
    const bool plainName = !p.is_absolute() && std::distance(p.begin(), p.end()) == 1;
    if (plainName) {
        // A bare name is a folder of the streaming assets, and nothing outside it.
        if (p == "." || p == "..") {
            Log::Error("'" + nameOrPath + "' is not an asset bundle name");
            return false;
        }
        folder = Application::streamingAssetsPath() / p;
    } else {
        folder = p;
    }
    name = folder.filename().string();
    return !name.empty();
}

std::unique_ptr<AssetBundle> AssetSystem::Open(const std::filesystem::path& folder, const std::string& name) const {
    // With an error code the folder test reports failure as false and does not throw. The null
    // result is not logged here, so each caller words its own message.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return nullptr;
    auto bundle = std::make_unique<AssetBundle>(name, folder);
    bundle->Index();
    return bundle;
}

AssetBundle* AssetSystem::FindLoaded(std::string_view bundleName) const {
    for (const auto& b : loaded_) {
        if (b->name == bundleName) return b.get();
    }
    return nullptr;
}

std::vector<AssetBundle*> AssetSystem::loadedBundles() const {
    std::vector<AssetBundle*> out;
    out.reserve(loaded_.size());
    for (const auto& b : loaded_) out.push_back(b.get());
    return out;
}

AssetBundle* AssetSystem::Load(const std::string& nameOrPath) {
    std::filesystem::path folder;
    std::string name;
    if (!Locate(nameOrPath, folder, name)) return nullptr;
    if (FindLoaded(name)) {
        Log::Error("The AssetBundle '" + name +
                   "' can't be loaded because another AssetBundle with the same files is already loaded.");
        return nullptr;
    }
    // Opened earlier for a scene's references: the same bundle, now loaded.
    for (auto it = dependencies_.begin(); it != dependencies_.end(); ++it) {
        // The folder must match too: a bundle of the same name from another folder stays where it
        // is and a new one is opened. Only the owning pointer moves, so the bundle keeps its
        // address and the assets it has made.
        if ((*it)->name == name && (*it)->folder() == folder) {
            loaded_.push_back(std::move(*it));
            dependencies_.erase(it);
            return loaded_.back().get();
        }
    }
    std::unique_ptr<AssetBundle> bundle = Open(folder, name);
    if (!bundle) {
        Log::Error("Unable to open archive file: " + folder.string());
        return nullptr;
    }
    loaded_.push_back(std::move(bundle));
    return loaded_.back().get();
}

std::shared_ptr<AssetBundleCreateRequest> AssetSystem::LoadAsync(const std::string& nameOrPath) {
    auto op = std::make_shared<AssetBundleCreateRequest>(nameOrPath);
    Runtime& rt = Runtime::Current();
    requests_.push_back(Request{op, rt.time().frameCount});
    return op;
}

void AssetSystem::QueueAssetRequest(std::shared_ptr<AssetBundleRequest> op) {
    assetRequests_.push_back(AssetRequest{std::move(op), Runtime::Current().time().frameCount});
}

void AssetSystem::OnFrameBegin() {
    const long long frame = Runtime::Current().time().frameCount;
    if (!assetRequests_.empty()) {
        // Requests that must wait go to the front, due ones to the back, both in their old order.
        // One made in frame 10 stays while the frame is 10 and is due at 11.
        auto it = std::stable_partition(assetRequests_.begin(), assetRequests_.end(),
                                        [frame](const AssetRequest& r) { return r.frame >= frame; });
        std::vector<AssetRequest> due(std::make_move_iterator(it), std::make_move_iterator(assetRequests_.end()));
        // The due ones leave the queue before the first is finished, so a request queued during
        // Finish cannot upset the loop.
        assetRequests_.erase(it, assetRequests_.end());
        for (auto& r : due) r.op->Finish();
    }
    if (requests_.empty()) return;
    std::vector<Request> due;
    auto it = std::stable_partition(requests_.begin(), requests_.end(),
                                    [frame](const Request& r) { return r.frame >= frame; });
    due.assign(std::make_move_iterator(it), std::make_move_iterator(requests_.end()));
    requests_.erase(it, requests_.end());
    // In request order; a second request for a loaded name fails like LoadFromFile.
    for (auto& r : due) r.op->Finish(Load(r.op->nameOrPath()));
}

void AssetSystem::Release(AssetBundle& bundle, bool unloadAllLoadedObjects) {
    auto take = [&](std::vector<std::unique_ptr<AssetBundle>>& list) -> std::unique_ptr<AssetBundle> {
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &bundle; });
        if (it == list.end()) return nullptr;
        std::unique_ptr<AssetBundle> owned = std::move(*it);
        list.erase(it);
        return owned;
    };
    std::unique_ptr<AssetBundle> owned = take(loaded_);
    if (!owned) owned = take(dependencies_);
    if (!owned) return;
    owned->ReleaseAssets(unloadAllLoadedObjects, kept_);
    owned->MarkUnloaded();
    // The caller may still be inside the bundle's own Unload: freed at the end of the frame.
    released_.push_back(std::move(owned));
}

void AssetSystem::UnloadAll(bool unloadAllLoadedObjects) {
    while (!loaded_.empty()) Release(*loaded_.back(), unloadAllLoadedObjects);
    while (!dependencies_.empty()) Release(*dependencies_.back(), unloadAllLoadedObjects);
}

Object* AssetSystem::Resolve(const nlohmann::json& ref, std::type_index wanted, const std::string& where) {
    const std::string at = where.empty() ? "" : " in " + where;
    auto it = ref.is_object() ? ref.find("asset") : ref.end();
    if (it == ref.end() || !it->is_string()) {
        Log::Warning("Bad asset reference " + ref.dump() + at);
        return nullptr;
    }
    const std::string key = it->get<std::string>();
    const size_t slash = key.find('/');
    // The key is cut at its first slash: "shared/ui/icon" means asset "ui/icon" of bundle
    // "shared", while "/icon" and "shared/" lack a part and are refused.
    if (slash == std::string::npos || slash == 0 || slash + 1 == key.size()) {
        Log::Warning("Bad asset reference '" + key + "' (expected \"bundle/name\")" + at);
        return nullptr;
    }
    const std::string bundleName = key.substr(0, slash);
    const std::string assetName = key.substr(slash + 1);
    AssetBundle* bundle = FindLoaded(bundleName);
    if (!bundle) {
        for (const auto& d : dependencies_) {
            if (d->name == bundleName) bundle = d.get();
        }
    }
    // "." would open the streaming assets folder itself as a bundle and ".." its parent. A folder
    // that is missing is not remembered, so the next reference tries again.
    if (!bundle && bundleName != "." && bundleName != "..") {
        if (auto opened = Open(Application::streamingAssetsPath() / bundleName, bundleName)) {
            dependencies_.push_back(std::move(opened));
            bundle = dependencies_.back().get();
        }
    }
    if (!bundle) {
        Log::Warning("Asset bundle '" + bundleName + "' not found for '" + key + "'" + at);
        return nullptr;
    }
    Object* asset = bundle->LoadAsset(assetName, wanted);
    if (!asset) Log::Warning("Asset '" + key + "' not found" + at);
    return asset;
}

std::string AssetSystem::KeyOf(const Object* asset) const {
    auto it = keys_.find(asset);
    return it == keys_.end() ? std::string() : it->second;
}

// Keys go by address, so an entry must be forgotten before its object is freed, or a later object
// at that address would answer to the old key.
void AssetSystem::Remember(const Object* asset, std::string key) { keys_[asset] = std::move(key); }
void AssetSystem::Forget(const Object* asset) { keys_.erase(asset); }

void AssetSystem::OnEndOfFrame() { released_.clear(); }

void AssetSystem::OnShutdown() { FreeAll(); }

void AssetSystem::FreeAll() {
    // Each queue is moved to a local before its loop, which stays valid even if finishing a
    // request leads to a new one.
    auto pending = std::move(requests_);
    requests_.clear();
    for (auto& r : pending) r.op->Finish(nullptr);
    auto assets = std::move(assetRequests_);
    assetRequests_.clear();
    // Completed as failed directly: Finish would ask the bundle for the asset and could make it
    // during teardown.
    for (auto& r : assets) r.op->Complete(true);
    for (auto& list : {&loaded_, &dependencies_, &released_}) {
        for (auto& b : *list) {
            b->ReleaseAssets(true, kept_);
            b->MarkUnloaded();
        }
        list->clear();
    }
    for (auto& asset : kept_) {
        if (auto* g = dynamic_cast<GameObject*>(asset.get())) {
            Hierarchy::DestroyNow(*g);
        } else {
            ObjectAccess::MarkDead(*asset);
        }
    }
    kept_.clear();
    keys_.clear();
}

}  // namespace eng
