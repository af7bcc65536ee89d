/*
 * Queues scene loads and unloads and carries them out in request order at the end of a frame. A
 * synchronous load enters queue_ with its document already parsed; an asynchronous one gets its
 * document in OnFrameBegin of a later frame. OnEndOfFrame takes requests from the front and hands
 * them to Activate or Unload, stopping at the first load that isn't ready. Callers of the
 * asynchronous methods follow a request through the shared SceneLoadOperation, which is completed
 * on failure too.
 */
#include "engine/scene/SceneSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/scene/ObjectTreeReader.h"
#include "engine/scene/Scene.h"

namespace eng {

using nlohmann::json;

namespace {
std::string RelativePath(const std::string& sceneName) { return "scenes/" + sceneName + ".scene.json"; }

std::shared_ptr<SceneLoadOperation> Failed(const std::string& sceneName) {
    auto op = std::make_shared<SceneLoadOperation>(sceneName);
    op->Complete(true);
    return op;
}
}  // namespace

std::optional<json> SceneSystem::ReadScene(const std::string& sceneName) {
    std::filesystem::path file = SceneManager::ScenePath(sceneName);
    std::optional<std::string> text = file.empty() ? std::nullopt : Files::ReadText(file);
    if (!text) {
        Log::Error("Scene '" + sceneName + "' couldn't be loaded: there is no " + RelativePath(sceneName));
        return std::nullopt;
    }
    // With exceptions turned off, a syntax error gives a discarded value instead of throwing. The
    // checks below run in this order because indexing a value that is not an object would throw.
    json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        Log::Error("Scene '" + sceneName + "' couldn't be loaded: " + RelativePath(sceneName) +
                   " is not a scene file");
        return std::nullopt;
    }
    return doc;
}

bool SceneSystem::QueueLoad(const std::string& sceneName, LoadSceneMode mode) {
    std::optional<json> doc = ReadScene(sceneName);
    if (!doc) return false;
    Request r;
    r.op = std::make_shared<SceneLoadOperation>(sceneName);
    r.op->SetProgress(0.9f);
    r.sceneName = sceneName;
    r.mode = mode;
    r.document = std::move(doc);
    r.frame = Runtime::Current().time().frameCount;
    queue_.push_back(std::move(r));
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneSystem::QueueLoadAsync(const std::string& sceneName, LoadSceneMode mode) {
    if (!SceneManager::CanLoadScene(sceneName)) {
        Log::Error("Scene '" + sceneName + "' couldn't be loaded: there is no " + RelativePath(sceneName));
        // The caller gets an operation that is already done rather than null, and nothing is
        // queued.
        return Failed(sceneName);
    }
    Request r;
    r.op = std::make_shared<SceneLoadOperation>(sceneName);
    r.sceneName = sceneName;
    r.mode = mode;
    r.frame = Runtime::Current().time().frameCount;
    queue_.push_back(r);
    return r.op;
}

std::shared_ptr<SceneLoadOperation> SceneSystem::QueueUnload(const std::string& sceneName) {
    Runtime& rt = Runtime::Current();
    Scene* scene = rt.FindScene(sceneName);
    if (!scene) {
        Log::Error("Scene '" + sceneName + "' cannot be unloaded: it is not loaded");
        return Failed(sceneName);
    }
    if (SceneManager::sceneCount() <= 1) {
        Log::Error("Unloading the last loaded scene '" + sceneName + "' is not supported");
        return Failed(sceneName);
    }
    Request r;
    r.op = std::make_shared<SceneLoadOperation>(sceneName);
    r.sceneName = sceneName;
    r.unload = true;
    r.frame = rt.time().frameCount;
    queue_.push_back(r);
    return r.op;
}

void SceneSystem::OnFrameBegin() {
    const long long frame = Runtime::Current().time().frameCount;
    for (Request& r : queue_) {
        // A request made in frame 10 is passed over while the count is still 10 and read once it
        // is 11. Synchronous loads already hold a document, so the frame number matters only to
        // asynchronous ones.
        if (r.unload || r.document || r.op->isDone() || r.frame >= frame) continue;
        r.document = ReadScene(r.sceneName);
        if (r.document) {
            r.op->SetProgress(0.9f);
        } else {
            // The finished request stays in the queue until OnEndOfFrame pops it.
            r.op->Complete(true);
        }
    }
}

void SceneSystem::OnEndOfFrame() {
    // Only what was asked before this point: a load asked for by a scene being
    // loaded waits for the next frame.
    size_t n = queue_.size();
    while (n-- > 0 && !queue_.empty()) {
        Request& front = queue_.front();
        if (front.op->isDone()) {
            queue_.pop_front();
            continue;
        }
        if (front.unload) {
            // Moved out first, because the pop destroys the element that front refers to.
            Request r = std::move(front);
            queue_.pop_front();
            Runtime& rt = Runtime::Current();
            // Looked up again by name, since the scene may have gone after QueueUnload checked it.
            Scene* scene = rt.FindScene(r.sceneName);
            if (scene && SceneManager::sceneCount() > 1) Unload(*scene);
            r.op->Complete(scene == nullptr);
            continue;
        }
        // Leaving the loop instead of skipping keeps the request order: a ready load or an unload
        // behind this one waits as well.
        if (!front.document || !front.op->allowSceneActivation) break;
        Request r = std::move(front);
        queue_.pop_front();
        Activate(r);
    }
}

void SceneSystem::Unload(Scene& scene) {
    Runtime& rt = Runtime::Current();
    // OnDestroy may make new objects in the scene; those go too.
    for (int guard = 0; guard < 8; ++guard) {
        // Roots are fetched afresh in each pass. The limit of eight keeps an OnDestroy that makes
        // a new root every time from holding the loop forever.
        std::vector<GameObject*> roots = scene.GetRootGameObjects();
        if (roots.empty()) break;
        for (GameObject* root : roots) Hierarchy::DestroyNow(*root);
    }
    // Listeners run after the destroy passes but while the Scene itself still exists.
    unloaded.Raise(scene);
    rt.UnloadSceneNow(scene);
}

void SceneSystem::Activate(Request& r) {
    Runtime& rt = Runtime::Current();
    Scene& fresh = rt.CreateScene(r.sceneName, RelativePath(r.sceneName));
    if (r.mode == LoadSceneMode::Single) {
        // Collected into a separate list first, because unloading changes the set of scenes being
        // walked.
        std::vector<Scene*> old;
        for (Scene* s : rt.worldScenes()) {
            if (s != &fresh && s != &rt.persistentScene()) old.push_back(s);
        }
        for (Scene* s : old) Unload(*s);
        rt.SetActiveScene(fresh);
    }
    ObjectTreeReader reader(RelativePath(r.sceneName));
    reader.Read(*r.document);
    r.document.reset();
    // Copied before TakeRoots hands the objects over, so the result doesn't depend on the order in
    // which call arguments are evaluated.
    const std::vector<GameObject*> order = reader.stepOrder();
    Hierarchy::AttachInOrder(reader.TakeRoots(), fresh, order);
    loaded.Raise(fresh, r.mode);
    r.op->Complete();
}

}  // namespace eng
