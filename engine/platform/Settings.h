#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/LayerMask.h"  // layer masks read the layer names kept here

namespace eng {

// The project settings read from content/settings.json: layers, tags, sorting layers,
// the layer collision matrix, time step, language and the game's configuration values.
class Settings {
public:
    // Loads the file; false (with an error logged) when missing or malformed, leaving defaults.
    static bool Load(const std::filesystem::path& file);
    static bool LoadFromText(std::string_view text);
    // Back to built-in defaults: layer 0 "Default", everything collides, no config.
    static void Reset();

    static const std::string& LayerName(int layer);  // "" when unnamed or out of range
    static int LayerIndex(std::string_view name);      // -1 when unknown
    static void SetLayerName(int layer, std::string name);
    static const std::vector<std::string>& tags();
    static const std::vector<std::string>& sortingLayers();
    static int SortingLayerIndex(std::string_view name);  // -1 when unknown
    static bool LayersCollide(int a, int b);
    static void SetLayersCollide(int a, int b, bool collide);

    static float fixedDeltaTime();
    static const std::string& defaultLanguage();
    static bool developerKeys();
    static void SetDeveloperKeys(bool on);

    // The game's configuration values ("config" object).
    static const nlohmann::json& config();
    static std::string ConfigString(std::string_view key, std::string_view fallback = "");
    static int ConfigInt(std::string_view key, int fallback = 0);
    static float ConfigFloat(std::string_view key, float fallback = 0.0f);
    static bool ConfigBool(std::string_view key, bool fallback = false);
    static void SetConfig(std::string_view key, nlohmann::json value);
};

}  // namespace eng

