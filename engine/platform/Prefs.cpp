/*
 * Holds typed preferences in one process-wide map behind a mutex, loaded from a JSON file by Open
 * and written back by Save or Close. Setters change memory only and mark the store dirty. A value
 * keeps the type it was set or parsed with, and a getter for another type returns its default.
 * Values can be set with no file open, but Save then returns false and the next Open discards
 * them.
 */
#include "engine/platform/Prefs.h"

#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
    std::map<std::string, Value, std::less<>> values;
    std::optional<fs::path> file;
    // Set when memory differs from the file. Close writes only if it is set; Save writes
    // regardless.
    bool dirty = false;
    bool rebuilt = false;  // the file was unreadable and set aside
};

// The mutex is not recursive: code holding it must not call Put, Fetch or a public Prefs method
// that locks.
std::mutex& StoreMutex() {
    static std::mutex m;
    return m;
}
Store& TheStore() {
    static Store s;
    return s;
}

// The new value also replaces the old type, so a key set as int and then as string is a string.
void Put(std::string_view key, Value value) {
    std::lock_guard lock(StoreMutex());
    Store& s = TheStore();
    auto it = s.values.find(key);
    if (it == s.values.end())
        s.values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    s.dirty = true;
}

// Nothing is converted: a stored int 3 fetched as float gives nullopt.
template <typename T>
std::optional<T> Fetch(std::string_view key) {
    std::lock_guard lock(StoreMutex());
    const Store& s = TheStore();
    auto it = s.values.find(key);
    if (it == s.values.end()) return std::nullopt;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return std::nullopt;
}

// Reads the values of a file; nullopt when it is not a JSON object.
std::optional<std::map<std::string, Value, std::less<>>> Parse(const std::string& text, const fs::path& file) {
    // The false turns exceptions off, so broken text comes back as a discarded value instead.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    std::map<std::string, Value, std::less<>> values;
    for (const auto& [key, item] : json.items()) {
        // 2147483648 is one above int's maximum and falls through to the warning. Unsigned numbers
        // are compared as uint64_t, since a huge one read as signed could turn negative and seem
        // to fit.
        if (item.is_number_integer()) {
            // Integers outside int's range cannot have come from us.
            const bool fits = item.is_number_unsigned()
                                  ? item.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                                  : item.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                        item.get<int64_t>() <= std::numeric_limits<int>::max();
            if (fits) {
                values.emplace(key, static_cast<int>(item.get<int64_t>()));
                continue;
            }
        } else if (item.is_number_float()) {
            const double d = item.get<double>();
            // Checked before the cast, because a double such as 1e39 is beyond float's range.
            if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) {
                values.emplace(key, static_cast<float>(d));
                continue;
            }
        } else if (item.is_string()) {
            values.emplace(key, item.get<std::string>());
            continue;
        }
        // A skipped key never enters the map, so the next save writes the file without it.
        Log::Warning("Skipped preference \"" + key + "\" with an unsupported value in " + file.string());
    }
    return values;
}

// For "prefs.json" this tries "prefs.json.bad", then "prefs.json.bad.1" and so on, which keeps
// earlier set-aside files from being overwritten. The search stops at 9999.
fs::path FreeBadName(const fs::path& file) {
    fs::path bad = file;
    bad += ".bad";
    for (int i = 1; Files::Exists(bad) && i < 10000; ++i) {
        bad = file;
        bad += ".bad." + std::to_string(i);
    }
    return bad;
}

// The caller must hold the mutex. The dirty flag is cleared only after a successful write, so a
// failed Save leaves Close a reason to try again.
bool SaveLocked(Store& s) {
    if (!s.file) return false;
    nlohmann::json json = nlohmann::json::object();
    for (const auto& entry : s.values) {
        std::visit([&](const auto& v) { json[entry.first] = v; }, entry.second);
    }
    // Replace rather than throw on text that is not valid UTF-8.
    const std::string text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (!Files::WriteText(*s.file, text)) {
        Log::Warning("Could not save preferences to " + s.file->string());
        return false;
    }
    s.dirty = false;
    return true;
}

}  // namespace

bool Prefs::Open(const fs::path& file) {
    // Has to run before the lock is taken, as Close locks the same mutex. It saves pending changes
    // to the previous file.
    Close();
    std::lock_guard lock(StoreMutex());
    Store& s = TheStore();
    s.file = file;
    s.values.clear();
    s.dirty = false;
    // A missing file is a normal first start; a later save creates it.
    if (!Files::Exists(file)) return true;

    std::optional<std::map<std::string, Value, std::less<>>> values;
    if (auto text = Files::ReadText(file)) values = Parse(*text, file);
    if (values) {
        s.values = std::move(*values);
        return true;
    }
    // Keep the unreadable file for inspection; never delete the player's data.
    s.rebuilt = true;
    const fs::path bad = FreeBadName(file);
    if (Files::Move(file, bad))
        Log::Warning("Preferences file " + file.string() + " is unreadable; moved it to " + bad.string() +
                     " and started with empty preferences");
    else
        Log::Warning("Preferences file " + file.string() +
                     " is unreadable and could not be moved aside; started with empty preferences");
    // False reports the unreadable file, yet the store is open and later saves go to the original
    // path.
    return false;
}

void Prefs::Close() {
    std::lock_guard lock(StoreMutex());
    Store& s = TheStore();
    if (s.file && s.dirty) SaveLocked(s);
    // Also clears the rebuilt flag, so WasRebuilt speaks only of the latest Open.
    s = Store{};
}

bool Prefs::WasRebuilt() {
    std::lock_guard lock(StoreMutex());
    return TheStore().rebuilt;
}

bool Prefs::IsOpen() {
    std::lock_guard lock(StoreMutex());
    return TheStore().file.has_value();
}

fs::path Prefs::FilePath() {
    std::lock_guard lock(StoreMutex());
    return TheStore().file.value_or(fs::path());
}

void Prefs::SetInt(std::string_view key, int value) { Put(key, value); }
int Prefs::GetInt(std::string_view key, int defaultValue) { return Fetch<int>(key).value_or(defaultValue); }

void Prefs::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity; the library would write null, which Parse skips.
    if (!std::isfinite(value)) {
        Log::Warning("Refused a non-finite value for preference \"" + std::string(key) + "\"");
        return;
    }
    Put(key, value);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) { return Fetch<float>(key).value_or(defaultValue); }

void Prefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto v = Fetch<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) {
    std::lock_guard lock(StoreMutex());
    const Store& s = TheStore();
    return s.values.find(key) != s.values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(StoreMutex());
    Store& s = TheStore();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
}

void Prefs::DeleteAll() {
    std::lock_guard lock(StoreMutex());
    Store& s = TheStore();
    // Clearing an already empty store leaves the flag alone and causes no extra write.
    if (!s.values.empty()) s.dirty = true;
    s.values.clear();
}

bool Prefs::Save() {
    std::lock_guard lock(StoreMutex());
    return SaveLocked(TheStore());
}

}  // namespace eng
