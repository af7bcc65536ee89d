#include "game/core/LayerTools.h"

#include <cstdint>

namespace game {

bool LayerTools::LayerInLayerMask(int layer, int layerMask) {
    // The low five bits are layer mod 32, negative layers included.
    const unsigned bit = static_cast<unsigned>(layer) & 31u;
    return (static_cast<std::uint32_t>(layerMask) & (std::uint32_t{1} << bit)) != 0;
}

}  // namespace game
