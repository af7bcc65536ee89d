#include "game/core/CollectibleItem.h"

#include "game/core/JsonField.h"

namespace game {
namespace {

template <class J>
void Write(J& j, const CollectibleItem& v) {
    j = J::object();
    JsonField::Write(j, "UniqueId", v.UniqueId);
    JsonField::Write(j, "ItemType", v.ItemType);
    JsonField::Write(j, "Level", v.Level);
    JsonField::Write(j, "Id", v.Id);
}

template <class J>
void Read(const J& j, CollectibleItem& v) {
    JsonField::Read(j, "UniqueId", v.UniqueId);
    JsonField::Read(j, "ItemType", v.ItemType);
    JsonField::Read(j, "Level", v.Level);
    JsonField::Read(j, "Id", v.Id);
}

}  // namespace

void to_json(nlohmann::json& j, const CollectibleItem& v) { Write(j, v); }
void to_json(nlohmann::ordered_json& j, const CollectibleItem& v) { Write(j, v); }
void from_json(const nlohmann::json& j, CollectibleItem& v) { Read(j, v); }
void from_json(const nlohmann::ordered_json& j, CollectibleItem& v) { Read(j, v); }

}  // namespace game
