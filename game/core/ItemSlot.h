#pragma once
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "game/core/CollectibleItem.h"

namespace game {

// One owned unit in the inventory. The item is held by value; it is absent only in
// hand-made or damaged records (read from a save, such slots are dropped).
struct ItemSlot {
    int SlotId = -1;  // -1 until the inventory numbers it
    std::optional<CollectibleItem> ItemInSlot;

    bool operator==(const ItemSlot&) const = default;
};

void to_json(nlohmann::json& j, const ItemSlot& v);
void to_json(nlohmann::ordered_json& j, const ItemSlot& v);
void from_json(const nlohmann::json& j, ItemSlot& v);
void from_json(const nlohmann::ordered_json& j, ItemSlot& v);

}  // namespace game
