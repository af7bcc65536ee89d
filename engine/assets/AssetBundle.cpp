/*
 * Turns a folder into named assets that are made on first request. Index walks the folder and lets
 * the loader chosen by file name add entries; LoadAsset and LoadAllAssets pass those entries
 * through Match, which checks the type, and Take, which makes the object and keeps it in its
 * entry. Loaders live in one table shared by all bundles. Unloading goes through the AssetSystem,
 * while ReleaseAssets decides which objects die and which are handed over.
 */
#include "engine/assets/AssetBundle.h"

#include <algorithm>
#include <system_error>

#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/BuiltinAssetLoaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace eng {

namespace {
struct LoaderTable {
    std::vector<std::pair<std::string, AssetBundle::Loader>> loaders;
    bool builtinsAdded = false;
};
// A function-local static is built on first use, so files that register loaders during static
// initialisation needn't run in a particular order.
LoaderTable& Table() {
    static LoaderTable table;
    if (!table.builtinsAdded) {
        // First, so that a later registration for the same suffix replaces a built-in one.
        table.builtinsAdded = true;
        // The flag is already set here, so a RegisterLoader call made from inside RegisterAll
        // comes back through Table without starting it again.
        BuiltinAssetLoaders::RegisterAll();
    }
    return table;
}

// Keys that start with a dot are suffixes, others whole file names. An empty key counts as a whole
// name, so it isn't tried as a suffix.
bool IsWholeName(const std::string& key) { return key.empty() || key.front() != '.'; }

// A template's root is destroyed through the hierarchy; other assets are just marked dead. The
// caller still owns the object and resets its pointer afterwards.
void Kill(Object& asset) {
    if (auto* g = dynamic_cast<GameObject*>(&asset)) {
        Hierarchy::DestroyNow(*g);
    } else {
        ObjectAccess::MarkDead(asset);
    }
}
}  // namespace

// ---- loaders ----

void AssetBundle::RegisterLoader(std::string suffixOrFileName, Loader loader) {
    auto& list = Table().loaders;
    for (auto& [key, fn] : list) {
        // An existing key gets the new loader in place, so each key occurs once in the table.
        if (key == suffixOrFileName) {
            fn = std::move(loader);
            return;
        }
    }
    list.emplace_back(std::move(suffixOrFileName), std::move(loader));
}

// A whole-name match wins over any suffix, and the longest suffix wins over shorter ones: with
// ".json" and ".controller.json" registered, "door.controller.json" takes the second and is named
// "door". The result points into the table's vector, so use it before another loader is
// registered.
const AssetBundle::Loader* AssetBundle::FindLoader(std::string_view fileName, std::string* assetName) {
    const auto& list = Table().loaders;
    for (const auto& [key, fn] : list) {
        if (IsWholeName(key) && key == fileName) {
            // A whole-name match is named up to its first dot, or by the full file name if it has
            // none.
            if (assetName) *assetName = std::string(fileName.substr(0, fileName.find('.')));
            return &fn;
        }
    }
    const Loader* best = nullptr;
    size_t bestLength = 0;
    for (const auto& [key, fn] : list) {
        // The file name must be longer than the suffix, otherwise the asset name would be empty.
        if (IsWholeName(key) || fileName.size() <= key.size() || key.size() <= bestLength) continue;
        if (fileName.substr(fileName.size() - key.size()) != key) continue;
        best = &fn;
        bestLength = key.size();
    }
    if (best && assetName) *assetName = std::string(fileName.substr(0, fileName.size() - bestLength));
    return best;
}

// ---- static API ----

AssetBundle* AssetBundle::LoadFromFile(const std::string& nameOrPath) {
    return Runtime::Current().System<AssetSystem>().Load(nameOrPath);
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& nameOrPath) {
    return Runtime::Current().System<AssetSystem>().LoadAsync(nameOrPath);
}

std::vector<AssetBundle*> AssetBundle::GetAllLoadedAssetBundles() {
    // Without a runtime or an asset system no bundle is loaded, so the answer is an empty list.
    Runtime* rt = Runtime::TryCurrent();
    if (!rt) return {};
    AssetSystem* sys = rt->TrySystem<AssetSystem>();
    return sys ? sys->loadedBundles() : std::vector<AssetBundle*>{};
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
    Runtime* rt = Runtime::TryCurrent();
    if (!rt) return;
    if (AssetSystem* sys = rt->TrySystem<AssetSystem>()) sys->UnloadAll(unloadAllObjects);
}

// ---- one bundle ----

AssetBundle::AssetBundle(std::string bundleName, std::filesystem::path folder) : folder_(std::move(folder)) {
    name = std::move(bundleName);
}

AssetBundle::~AssetBundle() {
    // Handles to what is still here must go null before the memory does. The asset
    // system may be going away itself, so it is not asked to forget anything.
    forgetKeys_ = false;
    // Stays empty, since releasing with true keeps nothing.
    std::vector<std::unique_ptr<Object>> none;
    ReleaseAssets(true, none);
}

void AssetBundle::Index() {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // An error ends the walk, but the files found up to then are still indexed.
    for (auto it = std::filesystem::recursive_directory_iterator(folder_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string fileName = it->path().filename().string();
        if (!fileName.empty() && fileName.front() == '.') {
            // Hidden folders are not entered, so nothing below them is indexed.
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    if (ec) Log::Warning("Asset bundle '" + name + "': " + ec.message());
    // Sorted, so that the same folder always gives the same order.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        AssetFile file;
        file.path = path;
        file.fileName = path.filename().string();
        file.bundleName = name;
        const Loader* loader = FindLoader(file.fileName, &file.assetName);
        // Files that no loader claims are left out silently.
        if (!loader) continue;
        // A loader that throws costs only its own file; the rest are still indexed.
        try {
            (*loader)(file, index_);
        } catch (const std::exception& e) {
            Log::Error("Cannot read " + file.where() + ": " + e.what());
        }
    }
}

// Makes the object on the first call and returns the same one later. A failure is remembered, so
// the maker is not run, nor its error logged, a second time.
Object* AssetBundle::Take(AssetIndex::Entry& e) {
    if (!e.object && !e.failed) {
        if (e.making) {
            Log::Error("Asset '" + name + "/" + e.name + "' refers to itself");
            return nullptr;
        }
        // Set while the maker runs. If making the asset leads back to this entry, the check above
        // reports the cycle instead of recursing without end.
        e.making = true;
        try {
            e.object = e.make();
        } catch (const std::exception& ex) {
            Log::Error("Cannot read asset '" + name + "/" + e.name + "': " + ex.what());
            e.object.reset();
        }
        e.making = false;
        if (!e.object) {
            e.failed = true;
            return nullptr;
        }
        // An asset is called by its name in the bundle, a template's root too.
        e.object->name = e.name;
        if (Runtime* rt = Runtime::TryCurrent()) rt->System<AssetSystem>().Remember(e.object.get(), name + "/" + e.name);
    }
    // Marks the asset as handed out, which lets it survive an unload that spares loaded objects.
    if (e.object) e.taken = true;
    return e.object.get();
}

// With type information the entry's type is compared before Take, so unsuitable assets aren't made
// just to be rejected. Without it the object has to be made first and accept judges it.
Object* AssetBundle::Match(AssetIndex::Entry& e, std::type_index type, const TypeInfo* wanted,
                           bool (*accept)(Object*)) {
    if (wanted) {
        if (e.type->IsA(type)) return Take(e);
        // A template asked for by one of its root's component types gives that component.
        if (wanted->isComponent && e.type->type == std::type_index(typeid(GameObject))) {
            // The whole template is made and stays in the entry; the caller gets the first living
            // component of the wanted type on its root.
            auto* root = dynamic_cast<GameObject*>(Take(e));
            if (!root) return nullptr;
            for (const auto& c : root->components()) {
                if (c->IsAlive() && wanted->fromObject(c.get())) return c.get();
            }
        }
        return nullptr;
    }
    Object* o = Take(e);
    return (o && (!accept || accept(o))) ? o : nullptr;
}

Object* AssetBundle::LoadAsset(std::string_view assetName, std::type_index type, bool (*accept)(Object*)) {
    if (!IsAlive()) return nullptr;
    const TypeInfo* wanted = TypeRegistry::Get().Find(type);
    // Names needn't be unique: an entry of the wrong type, or one that failed, is passed over and
    // the next with that name is tried.
    for (auto& e : index_.entries()) {
        if (e.name != assetName) continue;
        if (Object* o = Match(e, type, wanted, accept)) return o;
    }
    return nullptr;
}

// Makes every matching asset not made yet; those that fail are left out of the result.
std::vector<Object*> AssetBundle::LoadAllAssets(std::type_index type, bool (*accept)(Object*)) {
    std::vector<Object*> out;
    if (!IsAlive()) return out;
    const TypeInfo* wanted = TypeRegistry::Get().Find(type);
    for (auto& e : index_.entries()) {
        if (Object* o = Match(e, type, wanted, accept)) out.push_back(o);
    }
    return out;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view assetName, std::type_index type,
                                                                bool (*accept)(Object*)) {
    auto op = std::make_shared<AssetBundleRequest>(*this, std::string(assetName), type, accept);
    Runtime::Current().System<AssetSystem>().QueueAssetRequest(op);
    return op;
}

// Looks at names alone and makes nothing, so true doesn't promise that the asset will load.
bool AssetBundle::Contains(std::string_view assetName) const {
    if (!IsAlive()) return false;
    for (const auto& e : index_.entries()) {
        if (e.name == assetName) return true;
    }
    return false;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    for (const auto& e : index_.entries()) {
        // Entries that share a name are listed once, at the place of the first.
        if (std::find(out.begin(), out.end(), e.name) == out.end()) out.push_back(e.name);
    }
    return out;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (!IsAlive()) return;
    Runtime* rt = Runtime::TryCurrent();
    if (!rt) return;
    rt->System<AssetSystem>().Release(*this, unloadAllLoadedObjects);
}

// Entries never made are dropped. Without unloadAllLoadedObjects, living objects that were handed
// out move to kept, whose owner must hold them from then on; the others are killed and freed.
void AssetBundle::ReleaseAssets(bool unloadAllLoadedObjects, std::vector<std::unique_ptr<Object>>& kept) {
    for (auto& e : index_.entries()) {
        if (!e.object) continue;
        if (!unloadAllLoadedObjects && e.taken && e.object->IsAlive()) {
            kept.push_back(std::move(e.object));
            continue;
        }
        // Forget takes the object's pointer, so it is called while the object still exists. The
        // destructor turns this off.
        if (forgetKeys_) {
            if (Runtime* rt = Runtime::TryCurrent()) {
                if (AssetSystem* sys = rt->TrySystem<AssetSystem>()) sys->Forget(e.object.get());
            }
        }
        // Marked dead before the reset, so handles go null ahead of the memory.
        Kill(*e.object);
        e.object.reset();
    }
    index_.entries().clear();
}

// From here on IsAlive is false: loads return nothing, Contains is false and another Unload does
// nothing.
void AssetBundle::MarkUnloaded() { ObjectAccess::MarkDead(*this); }

}  // namespace eng
