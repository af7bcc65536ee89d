#include "game/core/StageProgress.h"

#include "game/core/JsonField.h"

namespace game {
namespace {

template <class J>
void Write(J& j, const StageProgress& v) {
    j = J::object();
    JsonField::Write(j, "CodeId", v.CodeId);
    JsonField::Write(j, "ZoneId", v.ZoneId);
    JsonField::Write(j, "StageId", v.StageId);
    JsonField::Write(j, "StageScore", v.StageScore);
}

template <class J>
void Read(const J& j, StageProgress& v) {
    JsonField::Read(j, "CodeId", v.CodeId);
    JsonField::Read(j, "ZoneId", v.ZoneId);
    JsonField::Read(j, "StageId", v.StageId);
    JsonField::Read(j, "StageScore", v.StageScore);
}

}  // namespace

void to_json(nlohmann::json& j, const StageProgress& v) { Write(j, v); }
void to_json(nlohmann::ordered_json& j, const StageProgress& v) { Write(j, v); }
void from_json(const nlohmann::json& j, StageProgress& v) { Read(j, v); }
void from_json(const nlohmann::ordered_json& j, StageProgress& v) { Read(j, v); }

}  // namespace game
