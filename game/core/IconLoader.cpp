/*
 * Loads the listed icon bundles through AssetBundleHandler and finds sprites in a bundle or in the
 * scene's own list. Loading starts in OnEnable when LoadOnEnable is set, or by a direct call to
 * LoadIconBundle, and has to come before a lookup by bundle name. Disabling and quitting both end
 * in OnExitScene, which unloads by the same name list.
 */
#include "game/core/IconLoader.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/core/AssetBundleHandler.h"

namespace game {

void IconLoader::OnEnable() {
    Singleton<IconLoader>::OnEnable();
    if (LoadOnEnable) LoadIconBundle();
}

void IconLoader::OnDisable() {
    Singleton<IconLoader>::OnDisable();
    OnExitScene();
}

void IconLoader::OnApplicationQuit() {
    Singleton<IconLoader>::OnApplicationQuit();
    OnExitScene();
}

void IconLoader::LoadIconBundle() {
    AssetBundleHandler* handler = AssetBundleHandler::Instance();
    if (!handler) return;
    for (const std::string& name : AssetBundleNameList) handler->LoadBundle(name);
}

eng::Sprite* IconLoader::LoadIcon(const std::optional<std::string>& bundleName,
                                  const std::optional<std::string>& iconName) {
    // An empty bundle name with the icon name "coin" searches the scene list for "coin"; with no
    // icon name either, the result is null.
    if (!bundleName || bundleName->empty()) return iconName ? LoadIcon(*iconName) : nullptr;
    AssetBundleHandler* handler = AssetBundleHandler::Instance();
    if (!handler) return nullptr;
    // An absent icon name names no asset, but the handler still reports a bundle that is not loaded.
    eng::Sprite* sprite = handler->LoadFromBundle<eng::Sprite>(*bundleName, iconName.value_or(""));
    return iconName ? sprite : nullptr;
}

eng::Sprite* IconLoader::LoadIcon(std::string_view spriteName) {
    for (const auto& sprite : SceneGeneralIconList) {
        if (sprite && sprite->name == spriteName) return sprite.get();
    }
    return nullptr;
}

bool IconLoader::HasIcon(const std::optional<std::string>& bundleName, const std::optional<std::string>& iconName) {
    // Unlike LoadIcon, an absent bundle name does not fall back to the scene list; the overload
    // taking only a sprite name covers that list.
    if (!bundleName || !iconName) return false;
    AssetBundleHandler* handler = AssetBundleHandler::Instance();
    return handler && handler->BundleContain(*bundleName, *iconName);
}

bool IconLoader::HasIcon(std::string_view spriteName) { return LoadIcon(spriteName) != nullptr; }

void IconLoader::OnExitScene() {
    // Only a handler that exists has anything to unload; none is made for it.
    AssetBundleHandler* handler = AssetBundleHandler::TryGetInstance();
    if (!handler) return;
    // The list is read afresh, with no record of what was loaded, so a name removed since
    // LoadIconBundle is not unloaded here.
    for (const std::string& name : AssetBundleNameList) handler->UnloadBundle(name, true);
}

void IconLoader::Reflect(eng::TypeBuilder<IconLoader>& t) {
    t.Field("LoadOnEnable", &IconLoader::LoadOnEnable)
        .Field("SceneGeneralIconList", &IconLoader::SceneGeneralIconList)
        .Field("AssetBundleNameList", &IconLoader::AssetBundleNameList)
        .Method("LoadIconBundle", &IconLoader::LoadIconBundle)
        .Method("OnExitScene", &IconLoader::OnExitScene);
}

ENG_REGISTER(IconLoader, eng::Behaviour)

}  // namespace game
