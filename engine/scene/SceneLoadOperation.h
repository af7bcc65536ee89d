#pragma once
#include <string>

#include "engine/core/AsyncOperation.h"

namespace eng {

// The answer of SceneManager::LoadSceneAsync / UnloadSceneAsync. Progress rises to 0.9
// while the file is read, then holds while allowSceneActivation is false; the scene
// becomes active at the end of a frame, and then isDone() is true. Awaitable by routines.
class SceneLoadOperation : public AsyncOperation {
public:
    explicit SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
    const std::string& sceneName() const { return sceneName_; }

private:
    std::string sceneName_;
};

}  // namespace eng
