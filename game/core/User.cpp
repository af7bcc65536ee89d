/*
 * Converts the account record to and from JSON text and fills in its starting values. Both
 * directions walk the one key list in UserFields and then handle LastPlayed apart, because it is
 * stored as text. The to_json and from_json overloads and the string methods all end in the same
 * Write and Read templates, so the formats cannot drift apart.
 */
#include "game/core/User.h"

#include <cstdio>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "game/core/JsonField.h"

namespace game {
namespace {

std::string FormatDateTime(const eng::DateTime& t) {
    char buf[48];
    if (t.millisecond > 0) {
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", t.year, t.month, t.day, t.hour, t.minute,
                      t.second, t.millisecond);
    } else {
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                      t.second);
    }
    return buf;
}

// Reads "yyyy-MM-ddTHH:mm:ss" with an optional fraction; anything after it (a zone
// offset) is ignored. False when the text does not start that way.
bool ParseDateTime(const std::string& text, eng::DateTime& out) {
    // Parsing fills a local value, so out is untouched when the text is rejected.
    eng::DateTime t;
    int consumed = 0;
    // %2d also takes a single digit, so the count of 19 is what demands full padding:
    // "2024-1-05T10:00:00" yields six numbers but only 18 characters.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                    &t.second, &consumed) != 6 ||
        consumed != 19) {
        return false;
    }
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 || t.second > 60) {
        return false;
    }
    if (text.size() > 20 && text[19] == '.') {
        // Up to three digits of the fraction count; more precision is dropped.
        int ms = 0;
        int scale = 100;
        for (size_t i = 20; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            // ".25" gives 2*100 + 5*10 = 250 ms; after three digits scale is 0 and further digits
            // add nothing.
            if (scale > 0) ms += (text[i] - '0') * scale;
            scale /= 10;
        }
        t.millisecond = ms;
    }
    out = t;
    return true;
}

// The saved keys, in declaration order; LastPlayed follows them as text.
struct UserFields {
    // V is const User when writing and User when reading, so one list serves both.
    template <class V, class F>
    static void Each(V& v, F&& f) {
        f("Gold", v.Gold);
        f("Crystal", v.Crystal);
        f("Fame", v.Fame);
        f("ResourcePower", v.ResourcePower);
    }
};

template <class J>
void Write(J& j, const User& v) {
    JsonField::WriteRecord<UserFields>(j, v);
    JsonField::Write(j, "LastPlayed", FormatDateTime(v.LastPlayed));
}

template <class J>
void Read(const J& j, User& v) {
    JsonField::ReadRecord<UserFields>(j, v);
    std::string lastPlayed;
    JsonField::Read(j, "LastPlayed", lastPlayed);
    // The result is ignored on purpose of the defaults: a missing or malformed date leaves
    // LastPlayed as it was.
    ParseDateTime(lastPlayed, v.LastPlayed);
}

}  // namespace

void User::CreateNewUser() {
    Gold = 50;
    Crystal = 5;
    Fame = 50;
    ResourcePower = 1;
    LastPlayed = Now();
}

eng::DateTime User::Now() {
    // Without a running runtime a local system clock answers, so a User can be made outside the
    // game loop.
    if (eng::Runtime* runtime = eng::Runtime::TryCurrent()) return runtime->clock().LocalNow();
    eng::SystemClock clock;
    return clock.LocalNow();
}

std::string User::ToJson() const {
    nlohmann::ordered_json j;
    Write(j, *this);
    return j.dump();
}

std::optional<User> User::FromJson(std::string_view text) {
    try {
        // With exceptions off, bad text gives a discarded value, which fails is_object(); the
        // catch covers what Read may throw.
        const nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        if (!j.is_object()) return std::nullopt;
        User user;
        Read(j, user);
        return user;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void to_json(nlohmann::json& j, const User& v) { Write(j, v); }
void to_json(nlohmann::ordered_json& j, const User& v) { Write(j, v); }
void from_json(const nlohmann::json& j, User& v) { Read(j, v); }
void from_json(const nlohmann::ordered_json& j, User& v) { Read(j, v); }

}  // namespace game
