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
    // Loads the file; false (with an error logged) when missing or not a JSON object, leaving
    // defaults. A bad value costs only its key: an error names it and its default is used.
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
    // Changes whenever the matrix may have changed (set, loaded or reset).
    static unsigned long long layerMatrixVersion();

    // From 0.001 to 1 s; a value outside is refused, so the fixed-step loop stays bounded.
    static constexpr double kMinFixedDeltaTime = 0.001;
    static constexpr double kMaxFixedDeltaTime = 1.0;
    static float fixedDeltaTime();
    static const std::string& defaultLanguage();
    static bool developerKeys();
    static void SetDeveloperKeys(bool on);

    // The game's configuration values ("config" object).
    static const nlohmann::json& config();
    static std::string ConfigString(std::string_view key, std::string_view fallback = "");
    // A value of the wrong type or out of range gives the fallback with a warning naming it.
    static int ConfigInt(std::string_view key, int fallback = 0);
    static float ConfigFloat(std::string_view key, float fallback = 0.0f);
    static bool ConfigBool(std::string_view key, bool fallback = false);
    static void SetConfig(std::string_view key, nlohmann::json value);
};

}  // namespace eng

