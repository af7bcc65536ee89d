#pragma once
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class GameObject;
class Scene;

// Turns object trees back into the scene/template file form read by ObjectTreeReader:
// every object of the trees (parents before children, ids from 1), components with
// their registered fields, references inside the trees as {"ref": id} (null when the
// target is outside), assets from bundles as {"asset": "bundle/name"}.
class ObjectTreeWriter {
public:
    static nlohmann::json Write(const std::vector<GameObject*>& roots);
    static nlohmann::json WriteScene(const Scene& scene);
};

}  // namespace eng
