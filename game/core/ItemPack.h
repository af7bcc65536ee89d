#pragma once

#include <nlohmann/json_fwd.hpp>

namespace game {

// An item with an amount: rewards, drops, the shop's stock, requirements. Compared by value.
struct ItemPack {
    int UniqueId = 0;
    int Level = 0;
    int Id = 0;
    int Amount = 0;

    bool operator==(const ItemPack&) const = default;
};

void to_json(nlohmann::json& j, const ItemPack& v);
void to_json(nlohmann::ordered_json& j, const ItemPack& v);
void from_json(const nlohmann::json& j, ItemPack& v);
void from_json(const nlohmann::ordered_json& j, ItemPack& v);

}  // namespace game
