#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimatorControllerLayer.h"
#include "engine/anim/AnimatorControllerParameter.h"
#include "engine/core/Object.h"

namespace eng {

// A state-machine asset shared by the animators that use it: parameters and layers of
// states and transitions. Read from "*.controller.json" (docs/content.md).
class AnimatorController : public Object {
public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    // Index of the parameter with that name hash, or -1.
    int FindParameter(int nameHash) const;
    // Index of the state in the layer whose short name or "Layer.State" hashes so, or -1.
    int FindState(int layer, int nameHash) const;

    // Null (with an error logged) when the text is not a controller.
    static std::unique_ptr<AnimatorController> FromJson(std::string_view name, const nlohmann::json& j);
};

// The loader for "*.controller.json" assets.
std::unique_ptr<AnimatorController> LoadAnimatorController(std::string_view name, std::string_view text);

}  // namespace eng
