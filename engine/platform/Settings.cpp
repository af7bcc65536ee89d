#include "engine/platform/Settings.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {

namespace {
struct State {
    std::array<std::string, 32> layers;
    std::vector<std::string> tags{"Untagged", "MainCamera", "Player"};
    std::vector<std::string> sortingLayers{"Default"};
    std::array<std::array<bool, 32>, 32> collide{};
    float fixedDeltaTime = 0.02f;
    std::string defaultLanguage = "English";
    bool developerKeys = false;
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
const std::string kEmpty;
}  // namespace

void Settings::Reset() { S() = State(); }

bool Settings::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Settings file not found: " + file.string());
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadFromText(ss.str());
}

bool Settings::LoadFromText(std::string_view text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("Settings are not a JSON object");
        return false;
    }
    State s;
    try {
        if (auto it = j.find("layers"); it != j.end()) {
            // Either {"8": "Player"} or an array of 32 names.
            if (it->is_array()) {
                for (size_t i = 0; i < it->size() && i < 32; ++i) s.layers[i] = (*it)[i].is_string() ? (*it)[i].get<std::string>() : "";
            } else if (it->is_object()) {
                for (auto& [k, v] : it->items()) {
                    int idx = std::stoi(k);
                    if (idx >= 0 && idx < 32) s.layers[static_cast<size_t>(idx)] = v.get<std::string>();
                }
            }
        }
        if (auto it = j.find("tags"); it != j.end()) s.tags = it->get<std::vector<std::string>>();
        if (auto it = j.find("sortingLayers"); it != j.end()) s.sortingLayers = it->get<std::vector<std::string>>();
        // Pairs of layer names that do not collide.
        if (auto it = j.find("ignoreCollisions"); it != j.end()) {
            for (const auto& pair : *it) {
                auto find = [&](const std::string& n) {
                    for (int i = 0; i < 32; ++i) {
                        if (s.layers[static_cast<size_t>(i)] == n) return i;
                    }
                    return -1;
                };
                int a = find(pair.at(0).get<std::string>());
                int b = find(pair.at(1).get<std::string>());
                if (a < 0 || b < 0) {
                    Log::Warning("Unknown layer in ignoreCollisions: " + pair.dump());
                    continue;
                }
                s.collide[static_cast<size_t>(a)][static_cast<size_t>(b)] = false;
                s.collide[static_cast<size_t>(b)][static_cast<size_t>(a)] = false;
            }
        }
        s.fixedDeltaTime = j.value("fixedDeltaTime", s.fixedDeltaTime);
        s.defaultLanguage = j.value("defaultLanguage", s.defaultLanguage);
        s.developerKeys = j.value("developerKeys", s.developerKeys);
        if (auto it = j.find("config"); it != j.end() && it->is_object()) s.config = *it;
    } catch (const std::exception& e) {
        Log::Error(std::string("Bad settings: ") + e.what());
        return false;
    }
    S() = std::move(s);
    return true;
}

const std::string& Settings::LayerName(int layer) {
    if (layer < 0 || layer >= 32) return kEmpty;
    return S().layers[static_cast<size_t>(layer)];
}

int Settings::LayerIndex(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i) {
        if (S().layers[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

void Settings::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) S().layers[static_cast<size_t>(layer)] = std::move(name);
}

const std::vector<std::string>& Settings::tags() { return S().tags; }
const std::vector<std::string>& Settings::sortingLayers() { return S().sortingLayers; }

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
    if (it == S().config.end() || !it->is_number()) return fallback;
    return it->get<int>();
}
float Settings::ConfigFloat(std::string_view key, float fallback) {
    auto it = S().config.find(std::string(key));
    if (it == S().config.end() || !it->is_number()) return fallback;
    return it->get<float>();
}
bool Settings::ConfigBool(std::string_view key, bool fallback) {
    auto it = S().config.find(std::string(key));
    if (it == S().config.end() || !it->is_boolean()) return fallback;
    return it->get<bool>();
}
void Settings::SetConfig(std::string_view key, nlohmann::json value) { S().config[std::string(key)] = std::move(value); }

}  // namespace eng
