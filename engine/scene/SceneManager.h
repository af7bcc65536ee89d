#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/SceneEvent.h"
#include "engine/scene/SceneLoadOperation.h"

namespace eng {

class Scene;

enum class LoadSceneMode { Single = 0, Additive = 1 };

// Loads scenes from <content>/scenes/<Scene Name>.scene.json. A load takes effect at
// the end of a frame: in Single mode the loaded scenes' objects are destroyed (the
// persistent ones stay), then the new objects are created, Awake/OnEnable run in file
// order, sceneLoaded is raised, and Start follows before their first Update.
class SceneManager {
public:
    // False, with an error, when the scene has no file or the file is not a scene.
    static bool LoadScene(const std::string& sceneName, LoadSceneMode mode = LoadSceneMode::Single);
    // An unknown scene gives a failed operation that is already done, with an error.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& sceneName,
                                                              LoadSceneMode mode = LoadSceneMode::Single);
    // Destroys a loaded scene's objects at the end of the frame. The last scene stays.
    static std::shared_ptr<SceneLoadOperation> UnloadSceneAsync(const std::string& sceneName);

    static Scene& GetActiveScene();
    static bool SetActiveScene(Scene& scene);
    static Scene* GetSceneByName(std::string_view sceneName);
    // Loaded scenes, the persistent set not counted.
    static int sceneCount();
    static Scene* GetSceneAt(int index);

    // <content>/scenes/<name>.scene.json; empty for a name that cannot be a file name.
    static std::filesystem::path ScenePath(std::string_view sceneName);
    static bool CanLoadScene(std::string_view sceneName);

    static const SceneEvent<Scene&, LoadSceneMode> sceneLoaded;
    static const SceneEvent<Scene&> sceneUnloaded;
};

}  // namespace eng
