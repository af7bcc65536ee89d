#include "game/core/ItemSlot.h"

#include "game/core/JsonField.h"

namespace game {
namespace {

template <class J>
void Write(J& j, const ItemSlot& v) {
    j = J::object();
    JsonField::Write(j, "SlotId", v.SlotId);
    JsonField::Write(j, "ItemInSlot", v.ItemInSlot);
}

template <class J>
void Read(const J& j, ItemSlot& v) {
    JsonField::Read(j, "SlotId", v.SlotId);
    JsonField::Read(j, "ItemInSlot", v.ItemInSlot);
}

}  // namespace

void to_json(nlohmann::json& j, const ItemSlot& v) { Write(j, v); }
void to_json(nlohmann::ordered_json& j, const ItemSlot& v) { Write(j, v); }
void from_json(const nlohmann::json& j, ItemSlot& v) { Read(j, v); }
void from_json(const nlohmann::ordered_json& j, ItemSlot& v) { Read(j, v); }

}  // namespace game
