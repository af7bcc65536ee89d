/*
 * Holds the project settings in one process-wide state and fills it from JSON text. Load reads a
 * file and hands its text to LoadFromText, which builds a fresh default state, lets the readers
 * overwrite the keys they accept, and moves the result into place at the end. The accessors read
 * that shared state directly, and the setters change single values in it. Layers are read before
 * ignored collision pairs, because the pairs are written as layer names and stored by layer index.
 */
#include "engine/platform/Settings.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {

namespace {
struct State {
    std::array<std::string, 32> layers;
    std::vector<std::string> tags{"Untagged", "MainCamera", "Player"};
    std::vector<std::string> sortingLayers{"Default"};
    // Indexed [a][b] by layer number and kept symmetric: both orders of a pair hold the same
    // value. The braces start it all false; the constructor then turns every pair on.
    std::array<std::array<bool, 32>, 32> collide{};
    float fixedDeltaTime = 0.02f;
    std::string defaultLanguage = "English";
    bool developerKeys = false;
    // Starts as an empty object rather than JSON null, so config() gives an object even when
    // nothing was loaded.
    nlohmann::json config = nlohmann::json::object();
    State() {
        layers[0] = "Default";
        for (auto& row : collide) row.fill(true);
    }
};
State& S() {
    static State s;
    return s;
}
// LayerName returns a reference, so its out-of-range answer needs a string that outlives the call.
const std::string kEmpty;
// Outlives Reset, so a world that cached pairs under an older matrix always notices.
unsigned long long gMatrixVersion = 1;
}  // namespace

void Settings::Reset() {
    S() = State();
    ++gMatrixVersion;
}

unsigned long long Settings::layerMatrixVersion() { return gMatrixVersion; }

bool Settings::Load(const std::filesystem::path& file) {
    // Raised before the file is opened, so a failed load also changes the version; holders of
    // cached pairs then merely rebuild them.
    ++gMatrixVersion;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Settings file not found: " + file.string());
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadFromText(ss.str());
}

namespace {

// Only logs. The default survives because callers leave the field of their fresh State untouched
// after calling this.
void RefuseKey(std::string_view key, std::string_view why) {
    Log::Error("Settings: '" + std::string(key) + "' " + std::string(why) + "; its default is used");
}

// A list of strings, or nothing (with the key named) when any element is not one.
bool ReadNames(const nlohmann::json& node, std::string_view key, std::vector<std::string>& out) {
    if (!node.is_array()) {
        RefuseKey(key, "is not a list of names");
        return false;
    }
    // Names are gathered aside and moved to out only when all are strings, so ["A", 3] leaves the
    // defaults whole instead of half replaced. An empty list is accepted and clears them.
    std::vector<std::string> names;
    for (const auto& e : node) {
        if (!e.is_string()) {
            RefuseKey(key, "is not a list of names");
            return false;
        }
        names.push_back(e.get<std::string>());
    }
    out = std::move(names);
    return true;
}

void ReadLayers(const nlohmann::json& node, State& s) {
    // Either {"8": "Player"} or an array of up to 32 names.
    if (node.is_array()) {
        // The array form sets layers by position, including layer 0, so its first element replaces
        // "Default". A non-string element leaves its layer unnamed, elements past 32 are ignored,
        // and layers beyond a shorter array keep their defaults.
        for (size_t i = 0; i < node.size() && i < 32; ++i) s.layers[i] = node[i].is_string() ? node[i].get<std::string>() : "";
        return;
    }
    if (!node.is_object()) {
        RefuseKey("layers", "is neither a list nor an object of names");
        return;
    }
    for (const auto& [k, v] : node.items()) {
        int idx = -1;
        const auto [end, ec] = std::from_chars(k.data(), k.data() + k.size(), idx);
        // The end check demands that the whole key is a number: "8" gives 8, while "8x" stops at
        // the x and is refused. An empty key or one too large for int fails through ec, and "-1"
        // parses but fails the range test. Only the bad entry is skipped.
        if (ec != std::errc() || end != k.data() + k.size() || idx < 0 || idx >= 32 || !v.is_string()) {
            RefuseKey("layers/" + k, "is not a layer number 0 to 31 with a name");
            continue;
        }
        s.layers[static_cast<size_t>(idx)] = v.get<std::string>();
    }
}

void ReadIgnoredPairs(const nlohmann::json& node, State& s) {
    if (!node.is_array()) {
        RefuseKey("ignoreCollisions", "is not a list of layer-name pairs");
        return;
    }
    // Gives the lowest index when several layers share a name, as LayerIndex does.
    auto find = [&](const std::string& n) {
        for (int i = 0; i < 32; ++i) {
            if (s.layers[static_cast<size_t>(i)] == n) return i;
        }
        return -1;
    };
    for (const auto& pair : node) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            RefuseKey("ignoreCollisions", "holds an entry that is not a pair of layer names: " + pair.dump());
            continue;
        }
        int a = find(pair[0].get<std::string>());
        int b = find(pair[1].get<std::string>());
        if (a < 0 || b < 0) {
            Log::Warning("Unknown layer in ignoreCollisions: " + pair.dump());
            continue;
        }
        // With "Player" at 8 and "Enemy" at 9, the pair clears [8][9] and [9][8], so lookups work
        // in either order. Naming one layer twice stops it colliding with itself.
        s.collide[static_cast<size_t>(a)][static_cast<size_t>(b)] = false;
        s.collide[static_cast<size_t>(b)][static_cast<size_t>(a)] = false;
    }
}

}  // namespace

bool Settings::LoadFromText(std::string_view text) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // which the next test catches before the current settings are touched.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("Settings are not a JSON object");
        return false;
    }
    // A bad value costs only its own key.
    State s;
    if (auto it = j.find("layers"); it != j.end()) ReadLayers(*it, s);
    if (auto it = j.find("tags"); it != j.end()) ReadNames(*it, "tags", s.tags);
    if (auto it = j.find("sortingLayers"); it != j.end()) ReadNames(*it, "sortingLayers", s.sortingLayers);
    if (auto it = j.find("ignoreCollisions"); it != j.end()) ReadIgnoredPairs(*it, s);
    if (auto it = j.find("fixedDeltaTime"); it != j.end()) {
        // A value that is not a number becomes -1, which fails the range test below, so wrong type
        // and wrong range share one error. The negated test would also refuse NaN.
        const double v = it->is_number() ? it->get<double>() : -1.0;
        if (!(v >= kMinFixedDeltaTime && v <= kMaxFixedDeltaTime)) {
            RefuseKey("fixedDeltaTime", "must be a number of seconds from 0.001 to 1");
        } else {
            s.fixedDeltaTime = static_cast<float>(v);
        }
    }
    if (auto it = j.find("defaultLanguage"); it != j.end()) {
        if (it->is_string()) {
            s.defaultLanguage = it->get<std::string>();
        } else {
            RefuseKey("defaultLanguage", "is not a text");
        }
    }
    if (auto it = j.find("developerKeys"); it != j.end()) {
        if (it->is_boolean()) {
            s.developerKeys = it->get<bool>();
        } else {
            RefuseKey("developerKeys", "is not true or false");
        }
    }
    if (auto it = j.find("config"); it != j.end()) {
        if (it->is_object()) {
            s.config = *it;
        } else {
            RefuseKey("config", "is not an object");
        }
    }
    // Replaces everything at once: a key absent from the text ends up at its default, not at its
    // earlier value.
    S() = std::move(s);
    return true;
}

const std::string& Settings::LayerName(int layer) {
    if (layer < 0 || layer >= 32) return kEmpty;
    return S().layers[static_cast<size_t>(layer)];
}

int Settings::LayerIndex(std::string_view name) {
    // Unnamed layers hold an empty string, so without this test an empty name would match the
    // first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i) {
        if (S().layers[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

void Settings::SetLayerName(int layer, std::string name) {
    // The collision matrix goes by index, so renaming a layer leaves its collisions as they are.
    if (layer >= 0 && layer < 32) S().layers[static_cast<size_t>(layer)] = std::move(name);
}

const std::vector<std::string>& Settings::tags() { return S().tags; }
const std::vector<std::string>& Settings::sortingLayers() { return S().sortingLayers; }

// The index is the position in the list, so reordering the list changes it.
int Settings::SortingLayerIndex(std::string_view name) {
    const auto& v = S().sortingLayers;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] == name) return static_cast<int>(i);
    }
    return -1;
}

bool Settings::LayersCollide(int a, int b) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return S().collide[static_cast<size_t>(a)][static_cast<size_t>(b)];
}

void Settings::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    // Counts each accepted call, even when the pair already had this value.
    ++gMatrixVersion;
    S().collide[static_cast<size_t>(a)][static_cast<size_t>(b)] = collide;
    S().collide[static_cast<size_t>(b)][static_cast<size_t>(a)] = collide;
}

float Settings::fixedDeltaTime() { return S().fixedDeltaTime; }
const std::string& Settings::defaultLanguage() { return S().defaultLanguage; }
bool Settings::developerKeys() { return S().developerKeys; }
void Settings::SetDeveloperKeys(bool on) { S().developerKeys = on; }

const nlohmann::json& Settings::config() { return S().config; }

std::string Settings::ConfigString(std::string_view key, std::string_view fallback) {
    auto it = S().config.find(std::string(key));
    if (it == S().config.end() || !it->is_string()) return std::string(fallback);
    return it->get<std::string>();
}
int Settings::ConfigInt(std::string_view key, int fallback) {
    auto it = S().config.find(std::string(key));
    if (it == S().config.end()) return fallback;
    // True for unsigned values as well, hence the inner split: each kind is read in its own 64-bit
    // type before the range test. 3000000000 exceeds the int maximum of 2147483647, so it falls
    // through to the warning.
    if (it->is_number_integer()) {
        if (it->is_number_unsigned()) {
            const auto u = it->get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(u);
        } else {
            const auto v = it->get<std::int64_t>();
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
        }
    } else if (it->is_number_float()) {
        const double d = it->get<double>();
        // Accepts floats without a fraction: 5.0 gives 5, while 2.5 falls through to the warning.
        // Range is tested before the cast, which is undefined for values that do not fit.
        if (std::isfinite(d) && std::trunc(d) == d && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max()) {
            return static_cast<int>(d);
        }
    }
    Log::Warning("Settings: config '" + std::string(key) + "' is not a whole number in range; the default is used");
    return fallback;
}
float Settings::ConfigFloat(std::string_view key, float fallback) {
    auto it = S().config.find(std::string(key));
    if (it == S().config.end()) return fallback;
    // Infinity stands in for a value that is not a number, so the finite test below refuses both
    // cases. A finite double such as 1e39 is refused by the float limit.
    const double d = it->is_number() ? it->get<double>() : std::numeric_limits<double>::infinity();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        Log::Warning("Settings: config '" + std::string(key) + "' is not a number in float range; the default is used");
        return fallback;
    }
    return static_cast<float>(d);
}
bool Settings::ConfigBool(std::string_view key, bool fallback) {
    auto it = S().config.find(std::string(key));
    if (it == S().config.end() || !it->is_boolean()) return fallback;
    return it->get<bool>();
}
void Settings::SetConfig(std::string_view key, nlohmann::json value) { S().config[std::string(key)] = std::move(value); }

}  // namespace eng
