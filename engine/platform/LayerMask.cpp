/*
 * Translates layer names, indices and masks through the Settings layer list.
 */
#include "engine/platform/LayerMask.h"

#include "engine/platform/Settings.h"

namespace eng {

int LayerMask::NameToLayer(std::string_view name) { return Settings::LayerIndex(name); }

std::string LayerMask::LayerToName(int layer) { return Settings::LayerName(layer); }

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names) {
        const int l = Settings::LayerIndex(n);
        // Layer 3 adds 1 << 3 = 8; negative indices must not be shifted.
        if (l >= 0) mask |= (1 << l);
    }
    return mask;
}

}  // namespace eng
