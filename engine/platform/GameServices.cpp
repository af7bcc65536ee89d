#include "engine/platform/GameServices.h"

#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"

namespace eng {
namespace {

std::optional<bool>& SignedInOverride() {
    static std::optional<bool> value;
    return value;
}

// The stored counters; a file that is not a JSON object is kept aside so no count is
// silently thrown away, and counting starts again from nothing.
nlohmann::json ReadCounters(const std::filesystem::path& file) {
    std::optional<std::string> text = Files::ReadText(file);
    if (!text) return nlohmann::json::object();
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_discarded() && j.is_object()) return j;
    std::filesystem::path aside = file;
    aside += ".bad";
    for (int n = 1; Files::Exists(aside); ++n) {
        aside = file;
        aside += ".bad." + std::to_string(n);
    }
    Files::Move(file, aside);
    Log::Warning("Game service event counters were unreadable; kept as " + aside.filename().string());
    return nlohmann::json::object();
}

}  // namespace

bool GameServices::IsSignedIn() {
    if (SignedInOverride()) return *SignedInOverride();
    return Settings::ConfigBool(kSignedInKey, false);
}

void GameServices::SetSignedIn(bool signedIn) { SignedInOverride() = signedIn; }

bool GameServices::IncrementEvent(std::string_view eventId, int steps) {
    if (!IsSignedIn() || eventId.empty() || steps < 1) return false;
    const std::filesystem::path file = EventsFilePath();
    nlohmann::json counters = ReadCounters(file);
    const std::string key(eventId);
    long long count = 0;
    if (counters.contains(key) && counters[key].is_number_integer()) count = counters[key].get<long long>();
    count += steps;
    if (count > std::numeric_limits<int>::max()) count = std::numeric_limits<int>::max();
    counters[key] = count;
    if (!Files::WriteText(file, counters.dump(2, ' ', false, nlohmann::json::error_handler_t::replace))) {
        Log::Warning("Game service event counters could not be written");
        return false;
    }
    return true;
}

int GameServices::EventCount(std::string_view eventId) {
    std::optional<std::string> text = Files::ReadText(EventsFilePath());
    if (!text) return 0;
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return 0;
    auto it = j.find(std::string(eventId));
    if (it == j.end() || !it->is_number_integer()) return 0;
    return static_cast<int>(it->get<long long>());
}

std::filesystem::path GameServices::EventsFilePath() { return Application::persistentDataPath() / kEventsFileName; }

void GameServices::Reset() { SignedInOverride().reset(); }

}  // namespace eng
