#pragma once
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/scene/SceneLoadOperation.h"
#include "engine/scene/SceneManager.h"

namespace eng {

class Scene;

// The scene loads and unloads of a runtime, in request order. Files of asynchronous
// loads are read at the start of the frame after the request; activations happen at
// the end of a frame, and a load waiting for allowSceneActivation holds the ones after it.
class SceneSystem : public RuntimeSystem {
public:
    Event<Scene&, LoadSceneMode> loaded;
    Event<Scene&> unloaded;

    // The document is read at once; false (logged) when it cannot be.
    bool QueueLoad(const std::string& sceneName, LoadSceneMode mode);
    std::shared_ptr<SceneLoadOperation> QueueLoadAsync(const std::string& sceneName, LoadSceneMode mode);
    std::shared_ptr<SceneLoadOperation> QueueUnload(const std::string& sceneName);

    void OnFrameBegin() override;
    void OnEndOfFrame() override;

private:
    struct Request {
        std::shared_ptr<SceneLoadOperation> op;
        std::string sceneName;
        LoadSceneMode mode = LoadSceneMode::Single;
        std::optional<nlohmann::json> document;
        long long frame = 0;
        bool unload = false;
    };
    // The scene's file, parsed; nullopt (logged) when missing or malformed.
    std::optional<nlohmann::json> ReadScene(const std::string& sceneName);
    void Activate(Request& r);
    void Unload(Scene& scene);

    std::deque<Request> queue_;
};

}  // namespace eng
