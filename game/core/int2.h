#pragma once

#include <nlohmann/json_fwd.hpp>

namespace game {

// An integer range; item definitions read their id range with both ends included.
struct int2 {
    int From = 0;
    int To = 0;

    bool operator==(const int2&) const = default;
};

void to_json(nlohmann::json& j, const int2& v);
void to_json(nlohmann::ordered_json& j, const int2& v);
void from_json(const nlohmann::json& j, int2& v);
void from_json(const nlohmann::ordered_json& j, int2& v);

}  // namespace game
