#pragma once

#include <nlohmann/json_fwd.hpp>

#include "game/core/CollectibleType.h"

namespace game {

// One owned item: which definition, which kind, its level and its variant.
struct CollectibleItem {
    int UniqueId = 0;
    CollectibleType ItemType = CollectibleType::Familiar;
    int Level = 0;
    int Id = 0;

    bool operator==(const CollectibleItem&) const = default;
};

void to_json(nlohmann::json& j, const CollectibleItem& v);
void to_json(nlohmann::ordered_json& j, const CollectibleItem& v);
void from_json(const nlohmann::json& j, CollectibleItem& v);
void from_json(const nlohmann::ordered_json& j, CollectibleItem& v);

}  // namespace game
