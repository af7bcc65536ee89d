#pragma once
#include "engine/reflect/Serialize.h"

namespace eng {

// Reads fields of assets: {"asset": "bundle/name"} through the asset bundles. A data
// asset stands alone, so {"ref": id} has nothing to point at and reads as null.
class AssetReadContext : public ReadContext {
public:
    explicit AssetReadContext(std::string whereText = "") { where = std::move(whereText); }
    void ResolveRef(const nlohmann::json& j, std::function<void(Object*)> assign) override;
    Object* ResolveAsset(const nlohmann::json& j) override;
    Object* ResolveAsset(const nlohmann::json& j, std::type_index wanted) override;
};

}  // namespace eng
