/*
 * Keeps a scene's root objects in a vector that may contain empty slots. Each root stores its slot
 * number, which lets TakeRoot find it without a search. Changes to roots_ therefore have to keep
 * rootSlot_ and holes_ in step.
 */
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
        if (r && r->IsAlive()) out.push_back(r.get());
    }
    return out;
}

void Scene::AddRoot(std::unique_ptr<GameObject> root, int index) {
    if (index < 0 || index >= rootCount()) {
        root->rootSlot_ = static_cast<int>(roots_.size());
        roots_.push_back(std::move(root));
        return;
    }
    // index counts roots without the holes, so it is a vector position only once they are closed.
    // In [A, null, B], index 1 means the place of B, which is slot 2 until then.
    CompactRoots();
    roots_.insert(roots_.begin() + index, std::move(root));
    for (std::size_t i = static_cast<std::size_t>(index); i < roots_.size(); ++i) roots_[i]->rootSlot_ = static_cast<int>(i);
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject& root) {
    const int slot = root.rootSlot_;
    // The pointer is compared too, because a root of another scene can carry a slot number that is
    // in range here.
    if (slot < 0 || static_cast<std::size_t>(slot) >= roots_.size() || roots_[static_cast<std::size_t>(slot)].get() != &root) {
        return nullptr;
    }
    std::unique_ptr<GameObject> owned = std::move(roots_[static_cast<std::size_t>(slot)]);
    root.rootSlot_ = -1;
    if (static_cast<std::size_t>(slot) + 1 == roots_.size()) {
        roots_.pop_back();
    } else {
        ++holes_;
    }
    // Amortised: a compaction after as many removals as there are roots left.
    if (holes_ > 32 && holes_ * 2 > roots_.size()) CompactRoots();
    return owned;
}

void Scene::CompactRoots() {
    if (holes_ == 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < roots_.size(); ++r) {
        if (!roots_[r]) continue;
        roots_[r]->rootSlot_ = static_cast<int>(w);
        if (w != r) roots_[w] = std::move(roots_[r]);
        ++w;
    }
    roots_.resize(w);
    holes_ = 0;
}

}  // namespace eng
