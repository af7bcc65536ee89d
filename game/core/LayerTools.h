#pragma once

namespace game {

// Layer-mask tests for hit and contact filters; masks are 32-bit ints, one bit per layer.
class LayerTools {
public:
    // Bit (layer mod 32) of the mask.
    static bool LayerInLayerMask(int layer, int layerMask);
};

}  // namespace game
