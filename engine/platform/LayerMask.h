#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

// Layer masks are 32-bit ints, one bit per layer.
class LayerMask {
public:
    // -1 for a name the settings do not list.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // Unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace eng
