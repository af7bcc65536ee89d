/*
 * Answers reference lookups while an asset's fields are read: scene references get null with a
 * warning, asset references go to the current runtime's AssetSystem.
 */
#include "engine/assets/AssetReadContext.h"

#include "engine/assets/AssetSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace eng {

void AssetReadContext::ResolveRef(const nlohmann::json& j, std::function<void(Object*)> assign) {
    Log::Warning("An asset cannot refer to scene objects: " + j.dump() + (where.empty() ? "" : " in " + where));
    // Called even though there is no object, so the field is told null.
    assign(nullptr);
}

Object* AssetReadContext::ResolveAsset(const nlohmann::json& j) {
    return ResolveAsset(j, std::type_index(typeid(Object)));
}

Object* AssetReadContext::ResolveAsset(const nlohmann::json& j, std::type_index wanted) {
    return Runtime::Current().System<AssetSystem>().Resolve(j, wanted, where);
}

}  // namespace eng
