#include "game/core/ItemPack.h"

#include "game/core/JsonField.h"

namespace game {
namespace {

template <class J>
void Write(J& j, const ItemPack& v) {
    j = J::object();
    JsonField::Write(j, "UniqueId", v.UniqueId);
    JsonField::Write(j, "Level", v.Level);
    JsonField::Write(j, "Id", v.Id);
    JsonField::Write(j, "Amount", v.Amount);
}

template <class J>
void Read(const J& j, ItemPack& v) {
    JsonField::Read(j, "UniqueId", v.UniqueId);
    JsonField::Read(j, "Level", v.Level);
    JsonField::Read(j, "Id", v.Id);
    JsonField::Read(j, "Amount", v.Amount);
}

}  // namespace

void to_json(nlohmann::json& j, const ItemPack& v) { Write(j, v); }
void to_json(nlohmann::ordered_json& j, const ItemPack& v) { Write(j, v); }
void from_json(const nlohmann::json& j, ItemPack& v) { Read(j, v); }
void from_json(const nlohmann::ordered_json& j, ItemPack& v) { Read(j, v); }

}  // namespace game
