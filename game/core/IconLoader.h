#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/Sprite.h"
#include "game/core/Singleton.h"

namespace game {

// A scene's icons: sprites from the scene's icon bundles (by bundle and icon name) and a
// short list of general icons set on the component (by sprite name). The icon bundles
// are unloaded with their sprites when the loader is disabled or the game quits.
class IconLoader : public Singleton<IconLoader> {
public:
    bool LoadOnEnable = false;
    std::vector<eng::AssetRef<eng::Sprite>> SceneGeneralIconList;
    std::vector<std::string> AssetBundleNameList;

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

    void LoadIconBundle();
    // An empty or absent bundle name means a general icon of the scene list.
    eng::Sprite* LoadIcon(const std::optional<std::string>& bundleName, const std::optional<std::string>& iconName);
    // The first sprite of the scene list with exactly that name.
    eng::Sprite* LoadIcon(std::string_view spriteName);
    bool HasIcon(const std::optional<std::string>& bundleName, const std::optional<std::string>& iconName);
    bool HasIcon(std::string_view spriteName);
    void OnExitScene();

    static void Reflect(eng::TypeBuilder<IconLoader>& t);
};

}  // namespace game
