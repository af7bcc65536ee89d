#pragma once

#include <nlohmann/json_fwd.hpp>

namespace game {

// The saved best score of one stage; CodeId 0 is the day version, 1 the night version.
// A StageScore of -1 marks a stage that was looked up but never scored.
struct StageProgress {
    int CodeId = 0;
    int ZoneId = 0;
    int StageId = 0;
    int StageScore = 0;

    bool operator==(const StageProgress&) const = default;
};

void to_json(nlohmann::json& j, const StageProgress& v);
void to_json(nlohmann::ordered_json& j, const StageProgress& v);
void from_json(const nlohmann::json& j, StageProgress& v);
void from_json(const nlohmann::ordered_json& j, StageProgress& v);

}  // namespace game
