/*
 * A static front that holds no scene state of its own. Loads and unloads are handed to the current
 * runtime's SceneSystem, which queues them, while questions about existing scenes go to the
 * Runtime itself. The runtime is looked up anew on each such call.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSystem.h"

namespace eng {

namespace {
SceneSystem& System() { return Runtime::Current().System<SceneSystem>(); }
Event<Scene&, LoadSceneMode>& LoadedEvent() { return System().loaded; }
Event<Scene&>& UnloadedEvent() { return System().unloaded; }
}  // namespace

// Holds the address of the accessor and not an event, so it can be constructed before a runtime
// exists and later reaches the events of whichever one is current.
const SceneEvent<Scene&, LoadSceneMode> SceneManager::sceneLoaded{&LoadedEvent};
const SceneEvent<Scene&> SceneManager::sceneUnloaded{&UnloadedEvent};

bool SceneManager::LoadScene(const std::string& sceneName, LoadSceneMode mode) {
    return System().QueueLoad(sceneName, mode);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& sceneName, LoadSceneMode mode) {
    return System().QueueLoadAsync(sceneName, mode);
}

std::shared_ptr<SceneLoadOperation> SceneManager::UnloadSceneAsync(const std::string& sceneName) {
    return System().QueueUnload(sceneName);
}

Scene& SceneManager::GetActiveScene() { return Runtime::Current().activeScene(); }

bool SceneManager::SetActiveScene(Scene& scene) {
    Runtime& rt = Runtime::Current();
    // The persistent scene is refused even though it is loaded.
    if (&scene == &rt.persistentScene() || !scene.isLoaded()) {
        Log::Error("SetActiveScene: scene '" + scene.name() + "' is not a loaded scene");
        return false;
    }
    rt.SetActiveScene(scene);
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view sceneName) { return Runtime::Current().FindScene(sceneName); }

int SceneManager::sceneCount() {
    // The persistent set is listed last.
    return static_cast<int>(Runtime::Current().worldScenes().size()) - 1;
}

Scene* SceneManager::GetSceneAt(int index) {
    std::vector<Scene*> scenes = Runtime::Current().worldScenes();
    // The + 1 shuts out the persistent scene at the end: with three entries, only 0 and 1 are
    // valid.
    if (index < 0 || index + 1 >= static_cast<int>(scenes.size())) return nullptr;
    return scenes[static_cast<size_t>(index)];
}

// "Main" gives scenes/Main.scene.json under the data path. The set of forbidden characters is
// passed with its length, 3, because it ends in a NUL that would otherwise be taken for the end of
// the string.
std::filesystem::path SceneManager::ScenePath(std::string_view sceneName) {
    // A scene name is a file name, never a path.
    if (sceneName.empty() || sceneName == "." || sceneName == ".." ||
        sceneName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
        return {};
    }
    return Application::dataPath() / "scenes" / (std::string(sceneName) + ".scene.json");
}

// Looks only for the file, so a load can still fail on its contents.
bool SceneManager::CanLoadScene(std::string_view sceneName) {
    std::filesystem::path file = ScenePath(sceneName);
    return !file.empty() && Files::Exists(file);
}

}  // namespace eng
