#include "game/core/int2.h"

#include "game/core/JsonField.h"

namespace game {
namespace {

template <class J>
void Write(J& j, const int2& v) {
    j = J::object();
    JsonField::Write(j, "From", v.From);
    JsonField::Write(j, "To", v.To);
}

template <class J>
void Read(const J& j, int2& v) {
    JsonField::Read(j, "From", v.From);
    JsonField::Read(j, "To", v.To);
}

}  // namespace

void to_json(nlohmann::json& j, const int2& v) { Write(j, v); }
void to_json(nlohmann::ordered_json& j, const int2& v) { Write(j, v); }
void from_json(const nlohmann::json& j, int2& v) { Read(j, v); }
void from_json(const nlohmann::ordered_json& j, int2& v) { Read(j, v); }

}  // namespace game
