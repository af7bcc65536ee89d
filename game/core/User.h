#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Clock.h"

namespace game {

// The account record of an earlier save format, kept in its own ciphered file. Only the
// data manager's CreateUser and SaveUser write it; nothing in the game reads it.
struct User {
    int Gold = 0;
    int Crystal = 0;
    int Fame = 0;
    int ResourcePower = 0;
    // Local date and time; written as "yyyy-MM-ddTHH:mm:ss" with ".fff" when there are
    // milliseconds.
    eng::DateTime LastPlayed;

    // A new account's starting values, last played now.
    void CreateNewUser();

    std::string ToJson() const;
    // Nullopt for text that is not a JSON object; missing or mistyped keys keep defaults.
    static std::optional<User> FromJson(std::string_view text);

    // The local date and time of the running game's clock.
    static eng::DateTime Now();
};

void to_json(nlohmann::json& j, const User& v);
void to_json(nlohmann::ordered_json& j, const User& v);
void from_json(const nlohmann::json& j, User& v);
void from_json(const nlohmann::ordered_json& j, User& v);

}  // namespace game
