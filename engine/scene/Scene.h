#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;

// A loaded scene: owns its root objects, in order.
class Scene {
public:
    Scene(std::string name, std::string path, int handle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int handle() const { return handle_; }
    int buildIndex = -1;
    bool isLoaded() const { return loaded_; }
    bool isPersistent() const { return persistent_; }

    int rootCount() const { return static_cast<int>(roots_.size() - holes_); }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class Hierarchy;
    friend class Runtime;
    std::string name_;
    std::string path_;
    int handle_;
    bool loaded_ = true;
    bool persistent_ = false;

    // Roots in order. A root taken out leaves a hole, closed in a later compaction, so that
    // taking one out never moves the others; each root knows its slot.
    void AddRoot(std::unique_ptr<GameObject> root, int index = -1);
    std::unique_ptr<GameObject> TakeRoot(GameObject& root);
    void CompactRoots();
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::size_t holes_ = 0;
};

}  // namespace eng
