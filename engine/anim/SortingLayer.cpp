/*
 * Translates sorting layer names to indices in the settings' list and back, and replaces unknown
 * names with a usable one.
 */
#include "engine/anim/SortingLayer.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace eng {

int SortingLayer::NameToID(std::string_view name) { return Settings::SortingLayerIndex(name); }

std::string SortingLayer::IDToName(int id) {
    const auto& layers = Settings::sortingLayers();
    if (id < 0 || id >= static_cast<int>(layers.size())) return {};
    return layers[static_cast<size_t>(id)];
}

std::string SortingLayer::Resolve(std::string_view name) {
    if (NameToID(name) >= 0) return std::string(name);
    std::string fallback = IDToName(0);
    // With no layers in the settings IDToName(0) is empty, so a fixed name stands in.
    if (fallback.empty()) fallback = "Default";
    Log::Warning("Unknown sorting layer '" + std::string(name) + "'; using '" + fallback + "'");
    return fallback;
}

}  // namespace eng
