#include "engine/scene/Scene.h"

#include "engine/core/GameObject.h"

namespace eng {

Scene::Scene(std::string name, std::string path, int handle)
    : name_(std::move(name)), path_(std::move(path)), handle_(handle) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) {
        if (r->IsAlive()) out.push_back(r.get());
    }
    return out;
}

}  // namespace eng
